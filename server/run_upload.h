// The requests about runs: a run sent for a stored result (POST, with the
// result's p), and a run fetched to be watched (GET, by row).
#pragma once

#include <functional>
#include <string>

#include "server/query.h"
#include "server/routes.h"
#include "server/run_queue.h"
#include "server/secret.h"

namespace gw::scores {

// `query` holds run, prg and p; `body` is moved into the store's work;
// `key` signs the attempts; `sender` is the sender's SourceHash; `queued`
// is told of each run queued; `checked` names the simulations checked here
// (see IsChecked).
Routed UploadRun(RunQueue& runs, const Secret& key, const Query& query, std::string body, std::string sender,
                 std::function<void()> queued, std::string checked);
// `query` holds watch, prg and id.
Routed WatchRun(RunQueue& runs, const Query& query);

}  // namespace gw::scores
