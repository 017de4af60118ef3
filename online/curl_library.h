// libcurl, opened when the first request is made rather than when the game
// starts: its thirty-odd libraries cost the game's start about 20 ms, and
// most games never send a result.
#pragma once

#include <curl/curl.h>

#include <string>

namespace gw {

struct CurlLibrary {
    CURL* (*easy_init)() = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    void (*easy_reset)(CURL*) = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    std::string error;  // why it could not be opened; empty when it was
};

// Opened once for the whole process, from any thread; never closed.
const CurlLibrary& Curl();

}  // namespace gw
