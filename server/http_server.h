// cpp-httplib in front of Routes: GET only, every answer from Routes, short
// limits on what a client may send.
#pragma once

#include <httplib.h>

#include <atomic>
#include <string>

#include "server/routes.h"

namespace gw::scores {

class HttpServer {
public:
    explicit HttpServer(Routes& routes);

    // The bound port (an ephemeral one for port 0), or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop, on a pool of threads.
    bool Run();
    // From any thread, before, while or after Run.
    void Stop();

private:
    Routes& routes_;
    httplib::Server server_;
    // The library ignores a stop that comes before its loop runs.
    std::atomic<bool> entered_{false};
    std::atomic<bool> finished_{false};
    std::atomic<bool> stopRequested_{false};
    int listener_ = -1;  // the listening socket, once bound
};

}  // namespace gw::scores
