// The server in the test's own process on 127.0.0.1, on a port of its own,
// serving until the object goes.
#pragma once

#include <string>
#include <thread>

#include "server/http_server.h"
#include "server/routes.h"

namespace gw::scores::test {

class RunningServer {
public:
    // `host` as --listen takes it: "::" takes IPv4 too, v4-mapped.
    // With `runs`, runs are taken and served too (and never checked).
    RunningServer(ScoreStore& store, const Secret& key, RouteSettings settings, HttpLimits limits = {},
                  const std::string& host = "127.0.0.1", RunQueue* runs = nullptr);
    ~RunningServer();
    RunningServer(const RunningServer&) = delete;
    RunningServer& operator=(const RunningServer&) = delete;

    int Port() const { return port_; }

private:
    Routes routes_;
    HttpServer http_;
    int port_;
    std::thread thread_;
};

}  // namespace gw::scores::test
