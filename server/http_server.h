// libmicrohttpd in front of Routes: a few threads on epoll serve every
// client, each connection with a small fixed memory pool; database work goes
// to a StorePool of its own while its connection waits, suspended.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "server/body_budget.h"
#include "server/connection_table.h"
#include "server/routes.h"
#include "server/store_pool.h"

struct MHD_Daemon;
struct MHD_Connection;

namespace gw::scores {

struct HttpLimits {
    std::size_t maxHeaderBytes = 8 * 1024;   // request line and headers together
    std::size_t maxBodyBytes = 1024 * 1024;  // POST to the script only
    std::chrono::seconds requestTimeout{10};
    std::chrono::seconds idleTimeout{5};
    int connections = 10'000;
    int connectionsPerAddress = 32;
    int threads = 2;
    StorePoolSettings store;
    // Only a connection from this address may name the client in X-Real-IP.
    std::string trustedProxy;
    // Request bodies and large replies held at once, in all and per sender.
    std::size_t bodyBytes = 64 << 20;
    std::size_t bodyBytesPerSender = 16 << 20;
};

class HttpServer {
public:
    HttpServer(Routes& routes, HttpLimits limits);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // The bound port (an ephemeral one for port 0), or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop.
    bool Run();
    // From any thread, before, while or after Run.
    void Stop();

    // Called by the library; public only for its C callbacks.
    struct Callbacks;

private:
    struct Exchange;
    struct Peer;

    Routes& routes_;
    const HttpLimits limits_;
    ConnectionTable connections_;
    BodyBudget bodies_;
    StorePool store_;
    int listener_ = -1;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopRequested_ = false;
};

}  // namespace gw::scores
