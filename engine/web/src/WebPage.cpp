/*
 * Each static method of the class forwards to a small JavaScript function defined here with EM_JS,
 * turning C++ strings and bools into C pointers and ints on the way. Events come back the other
 * way: the browser's visibility and pagehide events reach C++ handlers, which call the listener
 * held in a function-local static. State that belongs to the page, such as the wake lock and the
 * later files, is kept on the Module object, where the page's scripts can reach it too.
 */
#include "mw/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

namespace mw::web {

namespace {

// clang-format off
EM_JS(int, pageIsOnline, (), {
    return typeof navigator !== "undefined" && typeof window !== "undefined" && navigator.onLine ? 1 : 0;
});

// With "noopener" window.open returns null even when the tab opens, so 1 says only that there is a
// page, not that a tab appeared.
EM_JS(int, pageOpensTab, (const char* url), {
    if (typeof window === "undefined") return 0;
    window.open(UTF8ToString(url), "_blank", "noopener");
    return 1;
});

// Under node the console's log is the program's standard output, which
// carries the script's dumps: the line goes to standard error there.
EM_JS(void, pageWritesConsole, (const char* line), {
    (typeof window === "undefined" ? console.error : console.log)(UTF8ToString(line));
});

// Module.screenWakeLock: the lock held, for the page's tests. A request the
// browser refuses (the page not visible yet) is asked again when the page
// shows, as long as the game still wants the screen on.
EM_JS(void, pageKeepsScreenOn, (int on), {
    if (typeof navigator === "undefined" || !navigator.wakeLock) return;
    Module["screenWanted"] = !!on;
    var held = Module["screenWakeLock"];
    if (!on) {
        if (held) held.release().catch(function () {});
        Module["screenWakeLock"] = null;
        return;
    }
    function ask() {
        var lock = Module["screenWakeLock"];
        // A lock the browser has released by itself counts as none, so a later call with on set
        // asks again; one still held is kept.
        if (!Module["screenWanted"] || (lock && !lock.released)) return;
        navigator.wakeLock.request("screen").then(function (lock) {
            // The request is answered later, and the game may have called with 0 meanwhile: a lock
            // granted too late is released at once.
            if (Module["screenWanted"]) {
                Module["screenWakeLock"] = lock;
            } else {
                lock.release().catch(function () {});
            }
        }).catch(function () {
            document.addEventListener("visibilitychange", function askWhenShown() {
                if (document.visibilityState !== "visible") return;
                // Removed before asking, because another refusal adds a fresh listener.
                document.removeEventListener("visibilitychange", askWhenShown);
                ask();
            });
        });
    }
    ask();
});

EM_JS(void, pagePersists, (), {
    if (Module["persistWritableFolder"]) Module["persistWritableFolder"]();
});

// Module.laterFiles: web/page-start.js.
EM_JS(void, pageFetchesLaterFiles, (), {
    if (Module["laterFiles"]) Module["laterFiles"].fetch();
});

EM_JS(int, pageHasLaterFiles, (), {
    return !Module["laterFiles"] || Module["laterFiles"].arrived ? 1 : 0;
});

// The flag on Module keeps this to one pagehide handler however often a listener is set. The
// handler looks up the exported C function by name, so the two names must match.
EM_JS(void, pageReportsLeaving, (), {
    if (typeof window === "undefined" || Module["leaveListened"]) return;
    Module["leaveListened"] = true;
    window.addEventListener("pagehide", function () { Module["_mw_web_page_left"](); });
});
// clang-format on

WebPage::VisibilityListener& visibilityListener()
{
    static WebPage::VisibilityListener listener;
    return listener;
}

WebPage::LeaveListener& leaveListener()
{
    static WebPage::LeaveListener listener;
    return listener;
}

EM_BOOL visibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void*)
{
    if (visibilityListener()) {
        visibilityListener()(event->hidden != 0);
    }
    return EM_FALSE;
}

} // namespace

// The page's pagehide event, through pageReportsLeaving.
extern "C" EMSCRIPTEN_KEEPALIVE void mw_web_page_left()
{
    if (leaveListener()) {
        leaveListener()();
    }
}

bool WebPage::isOnline()
{
    return pageIsOnline() != 0;
}

bool WebPage::openInNewTab(const std::string& url)
{
    return pageOpensTab(url.c_str()) != 0;
}

void WebPage::writeToConsole(const std::string& line)
{
    pageWritesConsole(line.c_str());
}

void WebPage::keepScreenOn(bool on)
{
    pageKeepsScreenOn(on ? 1 : 0);
}

void WebPage::persistWritableFolder()
{
    pagePersists();
}

void WebPage::fetchLaterFiles()
{
    pageFetchesLaterFiles();
}

bool WebPage::laterFilesArrived()
{
    return pageHasLaterFiles() != 0;
}

void WebPage::setVisibilityListener(VisibilityListener listener)
{
    visibilityListener() = std::move(listener);
    // Tests the stored listener, since the parameter has been moved from; a null callback
    // unregisters the handler.
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityListener() ? visibilityChanged : nullptr);
}

void WebPage::setLeaveListener(LeaveListener listener)
{
    leaveListener() = std::move(listener);
    pageReportsLeaving();
}

} // namespace mw::web
