// The two web addresses the game links to. Their defaults are settings of the
// build (GW_PUBLISHER_URL, GW_SCORE_SERVER_URL); the environment variables
// GRAVEWAKE_PUBLISHER_URL and GRAVEWAKE_SCORE_SERVER_URL override them.
#pragma once

#include <string>

namespace gw {

struct WebAddresses {
    std::string Publisher;    // the publisher's web site, with its scheme
    std::string ScoreServer;  // the world high-score server's base address
};

// The build's defaults, each replaced by its environment variable when set
// and not empty. A trailing '/' is dropped so paths can be appended.
WebAddresses WebAddressesFromEnvironment();

}  // namespace gw
