#pragma once

#include <functional>
#include <string>

namespace mw::web {

// The browser page the game runs in, as far as the game's platform needs it:
// whether the browser is online, opening an address in a new tab, a line for
// the browser's console, writing the writable folder back to its lasting
// storage (IndexedDB, mounted by the page's start-up script), and telling
// when the page is hidden or shown again. Under node (the tests) there is no
// page: the browser is offline, no tab opens and nothing is stored.
class WebPage {
public:
    using VisibilityListener = std::function<void(bool hidden)>;

    static bool isOnline();
    // The address must have been checked by the caller; false without a page.
    // (A tab opened without a way back to the game reports nothing more.)
    static bool openInNewTab(const std::string& url);
    static void writeToConsole(const std::string& line);
    // Starts writing the writable folder back to IndexedDB; a write asked
    // for while one runs follows it.
    static void persistWritableFolder();
    // Called on each change of the page's visibility; null stops it.
    static void setVisibilityListener(VisibilityListener listener);
};

} // namespace mw::web
