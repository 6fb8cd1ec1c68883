#include "mw/sdl/SdlView.h"

#include "mw/Create.h"
#include "mw/sdl/SdlWindow.h"

namespace mw::sdl {

SdlView* SdlView::create(SdlWindow* window, const std::string& title) {
    return makeObject<SdlView>(window, title);
}

bool SdlView::init(SdlWindow* window, const std::string& title) {
    if (window == nullptr || !View::init(title, window->frameSize())) {
        return false;
    }
    window_ = window;
    return true;
}

void SdlView::setFrameSize(const Size& frameSize) {
    View::setFrameSize(frameSize);
    if (window_ != nullptr && (frameSize.width != window_->frameSize().width ||
                               frameSize.height != window_->frameSize().height)) {
        window_->setFrameSize(frameSize);
    }
}

} // namespace mw::sdl
