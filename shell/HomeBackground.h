#pragma once

namespace mw {
struct Size;
class Sprite;
struct Vec2;
} // namespace mw

// The home background: the forest picture behind the loading scene, the
// title, the level select, the daily screen and a scene waiting for its files,
// stretched on each axis to cover the visible area exactly.
class HomeBackground {
public:
    // The picture placed over the visible area; null (with a log line) when
    // it fails to load.
    static mw::Sprite* create(const mw::Size& visibleSize, const mw::Vec2& visibleOrigin);
};
