/*
 * Turns a request to send or fetch a run into either an immediate reply or work for the store's
 * threads. Whatever the query and body alone can decide is refused at once; the returned work then
 * calls the queue and turns its answer into an HTTP status. That work holds the queue by
 * reference, so the queue must outlive it, and for a download also the reads of the parts that
 * follow.
 */
#include "server/run_upload.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "online/protocol.h"
#include "runs/run_format.h"
#include "server/attempts.h"
#include "server/run_facts.h"

namespace gw::scores {

namespace {

Reply Later(int status, std::string body, const char* seconds) {
    Reply reply = Plain(status, std::move(body));
    reply.headers.emplace_back("Retry-After", seconds);
    return reply;
}

}  // namespace

Routed UploadRun(RunQueue& runs, const Secret& key, const Query& query, std::string body, std::string sender,
                 std::function<void()> queued, std::string checked) {
    const auto p = query.find("p");
    // `run` must have no value of its own, since the run travels in the body.
    if (!OnlyNames(query, {"run", "prg", "p"}) || p == query.end() || p->second.empty() ||
        p->second.size() > protocol::kMaxNonceLength || !query.at("run").empty())
        return {Plain(400, "Bad request: a run is sent as ?run&prg=Gravewake&p=P\n"), {}};
    if (body.empty()) return {Plain(400, "Bad request: no run\n"), {}};
    // The size is bounded before InspectRun walks the frames; a body of exactly kRunMaxBytes still
    // passes.
    if (body.size() > kRunMaxBytes) return {Plain(413, "The run is too large\n"), {}};
    // Read whole before anything of it is kept, so no junk waits or stays.
    const RunInspection inspected = InspectRun(body);
    if (!inspected.facts) return {Plain(400, "Bad request: not a run (" + inspected.problem + ")\n"), {}};
    // The work is kept in a std::function, which has to be copyable: through the shared pointer a
    // copy shares the run's bytes instead of doubling them.
    auto upload = std::make_shared<RunUpload>();
    // Only an attempt this server signed is bound: a forged one binds
    // nothing, and its run is rejected when checked.
    if (const ReadAttemptResult attempt = ReadAttempt(key, inspected.facts->attempt);
        attempt.status == AttemptStatus::Good)
        upload->attempt = attempt.attempt.id;
    upload->p = p->second;
    // Moved only now, as InspectRun reads `body` in place. The facts own their values, so they can
    // still be used below.
    upload->run = std::move(body);
    upload->sender = std::move(sender);
    upload->simulation = SimulationName(inspected.facts->simulation);
    upload->checked = std::move(checked);
    return {std::nullopt, [&runs, upload, queued = std::move(queued)](StoreDeadline deadline) {
                return GuardedStoreWork([&] {
                    switch (runs.Attach(*upload, deadline)) {
                        case AttachOutcome::Queued:
                            // Told only after Attach has stored the run, so a checker woken by it
                            // can find the run. A retry adds no work and tells nobody.
                            if (queued) queued();
                            return Plain(200, "OK");
                        // A sender that missed the first reply can send the same run again and
                        // gets the same answer.
                        case AttachOutcome::Again:
                            return Plain(200, "OK");
                        case AttachOutcome::UnknownP:
                            return Plain(404, "No result was stored with this p\n");
                        case AttachOutcome::HasRun:
                            return Plain(409, "This result has its run already\n");
                        case AttachOutcome::AttemptUsed:
                            return Plain(409, "This attempt gave its result already\n");
                        case AttachOutcome::SenderFull:
                            return Later(429, "Your earlier runs wait to be checked; send this one later\n",
                                         "60");
                        // No Retry-After here: proved runs count against this room too, so waiting
                        // for checks need not free it.
                        case AttachOutcome::OverQuota:
                            return Plain(507,
                                         "Your runs take all the room this server keeps for one sender\n");
                        case AttachOutcome::AwaitingFull:
                            return Later(503,
                                         "Too many runs of this game version wait for a checker this server "
                                         "does not have yet; send it later\n",
                                         "3600");
                        case AttachOutcome::QueueFull:
                            break;
                    }
                    // A full queue keeps TryLater's status and headers, and only the text differs.
                    Reply busy = TryLater();
                    busy.body = "Too many runs wait to be checked; try again later\n";
                    return busy;
                });
            }};
}

Routed WatchRun(RunQueue& runs, const Query& query) {
    const auto id = query.find("id");
    std::int64_t row = 0;
    if (!OnlyNames(query, {"watch", "prg", "id"}) || id == query.end() || !query.at("watch").empty())
        return {Plain(404, "Not found\n"), {}};
    const std::string& text = id->second;
    // The whole text must be a positive number: "12x" stops before its end, an empty text is an
    // error, "-5" parses but fails the range test, and a number too big for 64 bits is an error
    // too.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), row);
    if (error != std::errc() || end != text.data() + text.size() || row <= 0)
        return {Plain(404, "Not found\n"), {}};
    // The deadline goes unused because this work stores nothing.
    return {std::nullopt, [&runs, row](StoreDeadline) {
                return GuardedStoreWork([&] {
                    const std::optional<std::int64_t> size = runs.RunSize(row);
                    if (!size) return Plain(404, "No run\n");
                    Reply reply = Plain(200, {});
                    reply.contentType = protocol::kRunMimeType;
                    // These reads happen after this work has returned, so `row` is captured by
                    // value. If the run is rejected meanwhile, its bytes go and RunPart gives
                    // nothing, though the size was already announced.
                    reply.parted = {*size, [&runs, row](std::int64_t offset, std::int64_t count) {
                                        return runs.RunPart(row, offset, count);
                                    }};
                    reply.headers.emplace_back("Content-Disposition", "attachment; filename=\"gravewake-" +
                                                                          std::to_string(row) + ".gwrun\"");
                    // A cache may hold the run for 86400 seconds, one day, and so may still serve
                    // it after the queue has dropped its bytes.
                    reply.headers.emplace_back("Cache-Control", "public, max-age=86400");
                    reply.headers.emplace_back("X-Content-Type-Options", "nosniff");
                    return reply;
                });
            }};
}

}  // namespace gw::scores
