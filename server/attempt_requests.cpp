/*
 * Issues attempts at once, with no store work, and turns a start or an end into work that stamps
 * it through the run queue. The attempt's text, and for a start its age, are checked before that
 * work exists, so a refused request never reaches the store.
 */
#include "server/attempt_requests.h"

#include <chrono>

#include "server/attempts.h"
#include "server/nonce.h"

namespace gw::scores {

std::int64_t UnixNowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

Reply IssueAttemptReply(const Secret& key, const Query& query) {
    // The caller must have found attempt in the query already, since at has no answer for a
    // missing name.
    if (!query.at("attempt").empty() || !OnlyNames(query, {"prg", "attempt"}))
        return Plain(404, "Not found\n");
    Reply reply = Plain(200, "OK|" + IssueAttempt(key, UnixNow()));
    // A cached reply would hand the same id and seed to a second game.
    reply.headers.emplace_back("Cache-Control", "no-store");
    return reply;
}

Routed StampAttempt(RunQueue& runs, const Secret& key, const Query& query, bool start) {
    const char* action = start ? "attempt_start" : "attempt_end";
    const auto a = query.find("a");
    if (!query.at(action).empty() || !OnlyNames(query, {"prg", action, "a"}) || a == query.end())
        return {Plain(400, "Bad request: an attempt is sent as ?" + std::string(action) +
                               "&prg=Gravewake&a=ATTEMPT\n"),
                {}};
    const ReadAttemptResult read = ReadAttempt(key, a->second);
    if (read.status == AttemptStatus::Malformed) return {Plain(400, "Bad request: not an attempt\n"), {}};
    if (read.status == AttemptStatus::Forged)
        return {Plain(400, "Bad request: not an attempt this server issued\n"), {}};
    // Only a start is bound by the attempt's age: a game may last longer
    // than what is left of its day.
    if (start)
        if (const std::string problem = AttemptAgeProblem(read.attempt.issued, UnixNow()); !problem.empty())
            return {Plain(400, "Bad request: " + problem + "\n"), {}};
    // Taken before the work is queued: a 3 s wait for the store would otherwise move the stamp by
    // 3 s.
    const std::int64_t now = UnixNowMilliseconds();
    // The work runs after this call has returned, so id and time are copied in; runs is only
    // referenced and must outlive it.
    return {std::nullopt, [&runs, id = read.attempt.id, start, now](StoreDeadline) {
                return GuardedStoreWork([&] {
                    if (start) {
                        runs.StartAttempt(id, now);
                        return Plain(200, "OK");
                    }
                    switch (runs.EndAttempt(id, now)) {
                        // A repeated end gets the same OK, so a client that lost the first answer
                        // can ask again.
                        case AttemptEnd::Ended:
                        case AttemptEnd::Again:
                            return Plain(200, "OK");
                        case AttemptEnd::NeverStarted:
                            break;
                    }
                    return Plain(404, "This attempt was never started\n");
                });
            }};
}

}  // namespace gw::scores
