#pragma once

#include <functional>

namespace mw::sdl {
class SdlPlatform;
}

// The game played in a browser page: the window loop's steps run on the
// browser's animation frames (WebFrameLoop), and the page being hidden or
// shown again sends the game to the background or brings it back, as
// minimising and restoring the window do. A page can be closed at any moment:
// the settings a frame wrote are committed and sent to the page's lasting
// storage right after that frame, and again when the page is hidden or left.
// The screen is kept on while a game is played. The page's card over a phone
// held sideways pauses the game through the exported marblewick_page_covered.
// The page's tests read the running scene's dump through the exported
// marblewick_dump, and play a game through the automatic player's touches
// (marblewick_autoplay_touch). Built for the page only.
class PageGameLoop {
public:
    // The game's launch (false: it failed, and the page runs no frame).
    using Launch = std::function<bool()>;

    // Launches the game in the first animation frame, then runs its frames.
    // Does not return: the page keeps the game running.
    [[noreturn]] static void run(mw::sdl::SdlPlatform& platform, Launch launch);
};
