/*
 * Loads libcurl at run time into a table of function pointers. Open either fills the whole table
 * and starts the library, or returns an empty table with a reason in error, so testing one pointer
 * tells callers whether it can be used.
 */
#include "online/curl_library.h"

#include <dlfcn.h>

namespace gw {

namespace {

template <typename F>
bool Take(void* library, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

CurlLibrary Open() {
    CurlLibrary curl;
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        // dlerror may return null, which a std::string must not be given.
        curl.error = why ? why : "libcurl.so.4 cannot be opened";
        return curl;
    }
    const bool whole = Take(library, "curl_easy_init", curl.easy_init) &&
                       Take(library, "curl_easy_cleanup", curl.easy_cleanup) &&
                       Take(library, "curl_easy_reset", curl.easy_reset) &&
                       Take(library, "curl_easy_setopt", curl.easy_setopt) &&
                       Take(library, "curl_easy_perform", curl.easy_perform) &&
                       Take(library, "curl_easy_getinfo", curl.easy_getinfo) &&
                       Take(library, "curl_easy_strerror", curl.easy_strerror);
    CURLcode (*globalInit)(long) = nullptr;
    if (!whole || !Take(library, "curl_global_init", globalInit)) {
        // Drops pointers already found, so a partial library does not pass a caller's test of
        // easy_init.
        curl = CurlLibrary{};
        curl.error = "libcurl.so.4 lacks the easy interface";
        return curl;
    }
    // Once, before any handle: it starts the TLS library too.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        curl = CurlLibrary{};
        curl.error = "libcurl cannot start";
    }
    return curl;
}

}  // namespace

const CurlLibrary& Curl() {
    // C++ runs this initialisation once even when threads arrive together. A failure is kept as
    // well: later calls get the same error without another try.
    static const CurlLibrary curl = Open();
    return curl;
}

}  // namespace gw
