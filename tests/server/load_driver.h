// Many game clients at once against a server: each asks for a p and sends
// a result with it, again and again, each result different.
#pragma once

#include <vector>

#include "online/protocol.h"

namespace gw::scores::test {

struct LoadOutcome {
    std::vector<protocol::Result> sent;  // every result the server answered "OK" to
    int failures = 0;                    // answers other than 200 "OK", or none
    double seconds = 0;
    int requests = 0;  // version and submission requests together
};

LoadOutcome RunLoad(int port, int clients, int submissionsPerClient);

// `clients` players each asking for the world page `requests` times on one
// kept-alive connection; the answers that were a whole 200 page.
struct PageOutcome {
    int answered = 0;
    int failures = 0;
    double seconds = 0;
};
PageOutcome RunPageLoad(int port, int clients, int requests);

// A result unique to (client, n), its name made of letters only.
protocol::Result LoadResult(int client, int n);

}  // namespace gw::scores::test
