/*
 * Turns presses from numbered sources into moves of the menu highlight, touches at the highlighted
 * item, or game keys when nothing is highlighted. What a press started and must later end is
 * recorded under its source, so release() ends the same key or touch even if the highlight has
 * moved since. Up and Down leave no record, so pressing them again moves again.
 */
#include "mw/sdl/MenuWalker.h"

#include "mw/Menu.h"

namespace mw::sdl {

namespace {

// How far a page-turning swipe moves, in design points.
constexpr float kSwipeLength = 150;

} // namespace

void MenuWalker::press(int source, Button button, WindowEventSink& sink)
{
    if (isHeld(source)) {
        return;
    }
    switch (button) {
    case Button::Up:
        _focus.move(MenuFocus::Direction::Up);
        break;
    case Button::Down:
        _focus.move(MenuFocus::Direction::Down);
        break;
    case Button::Left:
    case Button::Right: {
        const bool left = button == Button::Left;
        if (_focus.highlighted() != nullptr) {
            if (!_focus.move(left ? MenuFocus::Direction::Left : MenuFocus::Direction::Right)) {
                swipePast(left, sink);
            }
        } else {
            hold(source, left ? KeyCode::LeftArrow : KeyCode::RightArrow, sink);
        }
        break;
    }
    case Button::Activate:
        if (const std::optional<Vec2> point = _focus.touchPoint()) {
            sink.onTouch(WindowEventSink::TouchPhase::Began, *point);
            _held[source] = Held{KeyCode::None, true, *point};
        } else {
            hold(source, KeyCode::Space, sink);
        }
        break;
    }
}

// Needs a highlight, as press() checks first. Only an item whose parent is a menu that is not
// enabled starts a swipe.
void MenuWalker::swipePast(bool left, WindowEventSink& sink)
{
    const auto* menu = dynamic_cast<const Menu*>(_focus.highlighted()->getParent());
    if (menu == nullptr || menu->isEnabled()) {
        return;
    }
    const Vec2 start = *_focus.touchPoint();
    // Going left drags the finger right, and the reverse: from x 200, left ends at 350 and right
    // at 50.
    const Vec2 end = start + Vec2(left ? kSwipeLength : -kSwipeLength, 0);
    // The start point was read above because it comes from the highlight cleared here.
    _focus.clear();
    sink.onTouch(WindowEventSink::TouchPhase::Began, start);
    sink.onTouch(WindowEventSink::TouchPhase::Moved, end);
    sink.onTouch(WindowEventSink::TouchPhase::Ended, end);
}

void MenuWalker::hold(int source, KeyCode key, WindowEventSink& sink)
{
    sink.onKey(key, true);
    _held[source] = Held{key, false, Vec2()};
}

void MenuWalker::release(int source, WindowEventSink& sink)
{
    const auto found = _held.find(source);
    if (found == _held.end()) {
        return;
    }
    const Held held = found->second;
    // The entry is copied and erased before the sink is called, so the table no longer shows the
    // source as held while the sink runs.
    _held.erase(found);
    if (held.key != KeyCode::None) {
        sink.onKey(held.key, false);
    }
    if (held.touching) {
        sink.onTouch(WindowEventSink::TouchPhase::Ended, held.touchPoint);
    }
}

void MenuWalker::releaseAll(WindowEventSink& sink)
{
    // Each release() erases its entry, so the loop takes the first one afresh instead of keeping
    // an iterator.
    while (!_held.empty()) {
        release(_held.begin()->first, sink);
    }
}

KeyCode MenuWalker::heldKey(int source) const
{
    const auto found = _held.find(source);
    return found == _held.end() ? KeyCode::None : found->second.key;
}

} // namespace mw::sdl
