#pragma once

#include <functional>
#include <string>

namespace mw::web {

// The browser page the game runs in, as far as the game's platform needs it:
// whether the browser is online, opening an address in a new tab, a line for
// the browser's console, writing the writable folder back to its lasting
// storage (IndexedDB, mounted by the page's start-up script), keeping the
// screen on (the Screen Wake Lock), fetching the game's files that come
// after the title (web/page-start.js), and telling when the page is hidden or
// shown again and when it is left (closed, reloaded or navigated away from). Under node (the tests) there is no page:
// the browser is offline, no tab opens and nothing is stored.
class WebPage {
public:
    using VisibilityListener = std::function<void(bool hidden)>;
    using LeaveListener = std::function<void()>;

    static bool isOnline();
    // The address must have been checked by the caller; false without a page.
    // (A tab opened without a way back to the game reports nothing more.)
    static bool openInNewTab(const std::string& url);
    static void writeToConsole(const std::string& line);
    // Asks the browser to keep the screen on, or lets it dim again. The
    // browser lets go by itself while the page is hidden; a refusal is quiet.
    static void keepScreenOn(bool on);
    // Starts writing the files of the writable folder changed since the last
    // write back to IndexedDB, in one transaction begun before this returns;
    // IndexedDB completes the writes in the order they were asked for.
    static void persistWritableFolder();
    // Starts fetching the asset files sent after the title (once; tried
    // again while it fails); they are written under the assets' folder.
    static void fetchLaterFiles();
    // Whether those files are there (always under node, which reads them
    // before main).
    static bool laterFilesArrived();
    // Called on each change of the page's visibility; null stops it.
    static void setVisibilityListener(VisibilityListener listener);
    // Called when the page is left (its pagehide event), the last moment the
    // page runs; null stops it.
    static void setLeaveListener(LeaveListener listener);
};

} // namespace mw::web
