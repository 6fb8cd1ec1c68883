#pragma once

#include <curl/curl.h>

namespace mw {

// libcurl, opened on first use rather than linked: the library and the
// TLS, LDAP and Kerberos stack it pulls in are loaded only when the first
// request is sent, which keeps them out of the process's start. Its global
// state is made once, when it is opened. The members are the curl functions
// the HTTP client calls, under their curl names without the prefix.
struct CurlLibrary {
    // The library, opened and made ready the first time; null (and a log line)
    // when it cannot be opened or lacks a function. Safe from any thread.
    static const CurlLibrary* get();

    CURL* (*easy_init)();
    void (*easy_cleanup)(CURL*);
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    const char* (*easy_strerror)(CURLcode);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMcode (*multi_poll)(CURLM*, curl_waitfd*, unsigned int, int, int*);
    CURLMcode (*multi_wakeup)(CURLM*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
};

} // namespace mw
