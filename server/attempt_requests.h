// The requests about attempts: one asked for before a game, its start and
// its end stamped as the server's clock sees them. None carries anything of
// the player.
#pragma once

#include "server/query.h"
#include "server/routes.h"
#include "server/run_queue.h"
#include "server/secret.h"

namespace gw::scores {

// `query` holds attempt and prg: "OK|<attempt>", storing nothing.
Reply IssueAttemptReply(const Secret& key, const Query& query);

// `query` holds attempt_start or attempt_end, prg and a.
Routed StampAttempt(RunQueue& runs, const Secret& key, const Query& query, bool start);

// Milliseconds since the epoch, by the server's clock.
std::int64_t UnixNowMilliseconds();

}  // namespace gw::scores
