/*
 * Keeps a view and its SDL window at one frame size: the view starts with the window's, and later
 * changes go on to the window.
 */
#include "mw/sdl/SdlView.h"

#include "mw/Create.h"
#include "mw/sdl/SdlWindow.h"

namespace mw::sdl {

SdlView* SdlView::create(SdlWindow* window, const std::string& title)
{
    return makeObject<SdlView>(window, title);
}

bool SdlView::init(SdlWindow* window, const std::string& title)
{
    if (window == nullptr || !View::init(title, window->frameSize())) {
        return false;
    }
    _window = window;
    return true;
}

void SdlView::setFrameSize(const Size& frameSize)
{
    View::setFrameSize(frameSize);
    // A size the window already has is not sent to it again.
    if (_window != nullptr &&
        (frameSize.width != _window->frameSize().width || frameSize.height != _window->frameSize().height)) {
        _window->setFrameSize(frameSize);
    }
}

} // namespace mw::sdl
