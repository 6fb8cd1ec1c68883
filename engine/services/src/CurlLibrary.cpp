/*
 * Loads libcurl at run time and fills a table with its functions. get() keeps the single result of
 * open(), which looks up each function through find() and runs curl's global initialisation before
 * the table is handed out.
 */
#include "CurlLibrary.h"

#include "mw/Log.h"

#include <dlfcn.h>

#include <optional>

namespace mw {

namespace {

// The shared object of curl's stable interface.
constexpr const char* kLibraryName = "libcurl.so.4";

// The cast takes its type from the pointer passed in, so name and member must be paired correctly
// by hand; the compiler cannot notice a mismatch.
template <typename Function>
bool find(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr) {
        mw::log("HTTP: %s has no %s", kLibraryName, name);
    }
    return function != nullptr;
}

std::optional<CurlLibrary> open()
{
    void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        mw::log("HTTP: cannot open %s: %s", kLibraryName, dlerror());
        return std::nullopt;
    }
    CurlLibrary curl{};
    CURLcode (*globalInit)(long) = nullptr;
    // The chain stops at the first missing function, so only that one is logged.
    const bool complete =
        find(library, "curl_global_init", globalInit) && find(library, "curl_easy_init", curl.easy_init) &&
        find(library, "curl_easy_cleanup", curl.easy_cleanup) && find(library, "curl_easy_setopt", curl.easy_setopt) &&
        find(library, "curl_easy_getinfo", curl.easy_getinfo) &&
        find(library, "curl_easy_strerror", curl.easy_strerror) && find(library, "curl_multi_init", curl.multi_init) &&
        find(library, "curl_multi_cleanup", curl.multi_cleanup) &&
        find(library, "curl_multi_add_handle", curl.multi_add_handle) &&
        find(library, "curl_multi_remove_handle", curl.multi_remove_handle) &&
        find(library, "curl_multi_perform", curl.multi_perform) && find(library, "curl_multi_poll", curl.multi_poll) &&
        find(library, "curl_multi_wakeup", curl.multi_wakeup) &&
        find(library, "curl_multi_info_read", curl.multi_info_read);
    // An incomplete library counts as a failed start, so the check that closes it below serves
    // both cases.
    const CURLcode started = complete ? globalInit(CURL_GLOBAL_DEFAULT) : CURLE_FAILED_INIT;
    if (complete && started != CURLE_OK) {
        mw::log("HTTP: curl could not start (code %d)", static_cast<int>(started));
    }
    if (started != CURLE_OK) {
        dlclose(library);
        return std::nullopt;
    }
    // The library stays open for the rest of the process.
    return curl;
}

} // namespace

const CurlLibrary* CurlLibrary::get()
{
    // Initialised once even when threads arrive together. A failure is kept too: later calls
    // return null without trying again.
    static const std::optional<CurlLibrary> library = open();
    return library ? &*library : nullptr;
}

} // namespace mw
