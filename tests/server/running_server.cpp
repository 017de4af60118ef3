#include "tests/server/running_server.h"

#include <chrono>
#include <stdexcept>

namespace gw::scores::test {

namespace {

Routes& AcceptingRuns(Routes& routes, RunQueue* runs) {
    if (runs) routes.AcceptRuns(*runs, [] {});
    return routes;
}

}  // namespace

RunningServer::RunningServer(ScoreStore& store, const Secret& key, RouteSettings settings, HttpLimits limits,
                             const std::string& host, RunQueue* runs)
    : routes_(store, key, settings),
      http_(AcceptingRuns(routes_, runs), std::move(limits)),
      port_(http_.Bind(host, 0)) {
    if (port_ <= 0) throw std::runtime_error("cannot bind " + host);
    thread_ = std::thread([this] { http_.Run(); });
    // Connections made before the accept loop runs wait in the backlog, so
    // being bound is enough.
}

RunningServer::~RunningServer() {
    http_.Stop();
    thread_.join();
}

}  // namespace gw::scores::test
