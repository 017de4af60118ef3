/*
 * Builds both addresses through one helper that picks the environment's value or the compiled
 * default and trims it.
 */
#include "platform/web_addresses.h"

#include <cstdlib>

#ifndef GW_PUBLISHER_URL
#define GW_PUBLISHER_URL "https://gravewake.example.org"
#endif
#ifndef GW_SCORE_SERVER_URL
#define GW_SCORE_SERVER_URL "http://127.0.0.1:8642"
#endif

namespace gw {

namespace {

std::string Setting(const char* variable, const char* fallback) {
    const char* value = std::getenv(variable);
    // The default is trimmed too. A variable holding only "/" counts as set and ends as an empty
    // address.
    std::string address = value && *value ? value : fallback;
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

}  // namespace

WebAddresses WebAddressesFromEnvironment() {
    return {Setting("GRAVEWAKE_PUBLISHER_URL", GW_PUBLISHER_URL),
            Setting("GRAVEWAKE_SCORE_SERVER_URL", GW_SCORE_SERVER_URL)};
}

}  // namespace gw
