#pragma once

#include "mw/View.h"

namespace mw::sdl {

class SdlWindow;

// The engine's view of a desktop window: changing its frame size resizes the window.
class SdlView final : public View {
public:
    static SdlView* create(SdlWindow* window, const std::string& title);
    using View::init;
    bool init(SdlWindow* window, const std::string& title);

    void setFrameSize(const Size& frameSize) override;

private:
    SdlWindow* _window = nullptr;
};

} // namespace mw::sdl
