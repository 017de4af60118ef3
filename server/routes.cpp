/*
 * Turns a request into a reply in two steps. Route checks the method, path, names and limits, and
 * gives either a finished reply or storeWork, a function that does the slower store calls later;
 * Handle runs both steps in one go. Pages made by Show are kept until their lifetime passes or
 * Submit stores a result, with pagesMutex_ guarding both the pages and their generation number.
 * Until AcceptRuns is called, run uploads, watching and attempts are answered as not found.
 */
#include "server/routes.h"

#include <algorithm>
#include <exception>

#include "online/protocol.h"
#include "platform/log.h"
#include "server/attempt_requests.h"
#include "server/program_name.h"
#include "server/query.h"
#include "server/run_upload.h"
#include "server/submission.h"
#include "server/web_files.h"
#include "server/world_page.h"

namespace gw::scores {

namespace {

Reply NotFound() {
    return Plain(404, "Not found\n");
}
Reply BadRequest() {
    return Plain(400, "Bad request\n");
}
Reply TooMany(const char* what = "Too many submissions\n") {
    Reply reply = Plain(429, what);
    reply.headers.emplace_back("Retry-After", "60");
    return reply;
}
Reply NotAllowed() {
    Reply reply = Plain(405, "Method not allowed\n");
    reply.headers.emplace_back("Allow", "GET, HEAD");
    return reply;
}
// A store call whose failure becomes a 503 (the database is away for now)
// or a 500, with one line for the operator; never a message for the client.
template <typename Work>
Reply Guarded(Work work) {
    try {
        return work();
    } catch (const StoreUnavailable&) {
        return TryLater();  // the store has logged it, no more than a line a second
    } catch (const std::exception& e) {
        gw::LogLineAs(kProgramName, "a request failed: %s", e.what());
    } catch (...) {
        gw::LogLineAs(kProgramName, "a request failed");
    }
    // Reached only after one of the two logging handlers, so the client learns nothing of the
    // cause.
    return Plain(500, "Server error\n");
}

// Null means the name is missing, while an empty string means it came without a value. The pointer
// leads into the map and lasts no longer than the query.
const std::string* Find(const Query& query, std::string_view name) {
    const auto it = query.find(name);
    return it == query.end() ? nullptr : &it->second;
}

}  // namespace

Reply GuardedStoreWork(const std::function<Reply()>& work) {
    return Guarded(work);
}

Reply Plain(int status, std::string body) {
    Reply reply;
    reply.status = status;
    reply.body = std::move(body);
    return reply;
}

Reply TryLater() {
    Reply reply = Plain(503, "Try again later\n");
    reply.headers.emplace_back("Retry-After", "10");
    return reply;
}

// Two limiters, so that asking for attempts does not use up a client's allowance for results and
// runs.
Routes::Routes(ScoreStore& store, const Secret& key, RouteSettings settings)
    : store_(store),
      key_(key),
      nonces_(key, settings.nonceLifetime),
      limiter_(settings.submissionsPerMinute),
      attemptLimiter_(settings.attemptsPerMinute),
      pageLifetime_(settings.pageLifetime) {}

// Keeps pointers to the queue and the checkers, so both must outlive their use here; checkers may
// be null. No lock is taken, so call it before other threads handle requests.
void Routes::AcceptRuns(RunQueue& runs, std::function<void()> queued, const CheckerShelf* checkers) {
    runs_ = &runs;
    runQueued_ = std::move(queued);
    checkers_ = checkers;
}

Reply Routes::Handle(Request request) {
    Routed routed = Route(std::move(request));
    Reply reply = routed.reply ? std::move(*routed.reply)
                               : routed.storeWork(std::chrono::steady_clock::now() + std::chrono::seconds(2));
    // A parted reply is read whole here, from 0 to its size. It is cleared only afterwards, since
    // the reader is part of it.
    if (reply.parted.read) {
        reply.body = reply.parted.read(0, reply.parted.size).value_or("");
        reply.parted = {};
    }
    return reply;
}

Routed Routes::Route(Request request) {
    if (request.method == "GET" || request.method == "HEAD")
        return Get(request.target, request.clientAddress);
    if (request.method != "POST") return {NotAllowed(), {}};
    const std::size_t mark = request.target.find('?');
    // Without a ? the mark is npos, and substr then takes the whole target as the path.
    if (request.target.substr(0, mark) != protocol::kScriptPath) return {NotAllowed(), {}};
    // Only a run takes a body.
    const std::optional<Query> query = ParseQuery(
        mark == std::string::npos ? std::string_view() : std::string_view(request.target).substr(mark + 1));
    if (!query) return {BadRequest(), {}};
    const std::string* program = Find(*query, "prg");
    if (!runs_ || !Find(*query, "run") || !program || *program != protocol::kProgram) return {NotFound(), {}};
    // A run costs its sender as much as a result: both come once a game.
    if (!limiter_.Allow(request.clientAddress, RateLimiter::Clock::now())) return {TooMany(), {}};
    return UploadRun(*runs_, key_, *query, std::move(request.body), SourceHash(key_, request.clientAddress),
                     runQueued_, checkers_ ? checkers_->Simulations() : std::string(kEverySimulation));
}

Routed Routes::Get(std::string_view target, const std::string& clientAddress) {
    const std::size_t mark = target.find('?');
    // Web files are matched before the query is parsed, so whatever follows the ? has no effect on
    // them.
    if (webFiles_ && target.starts_with(kWebFilesPath)) {
        std::optional<Reply> file = webFiles_->Serve(target.substr(0, mark).substr(kWebFilesPath.size()));
        return {file ? std::move(*file) : NotFound(), {}};
    }
    if (target.substr(0, mark) != protocol::kScriptPath) return {NotFound(), {}};
    const std::optional<Query> query =
        ParseQuery(mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1));
    if (!query) return {BadRequest(), {}};
    const std::string* program = Find(*query, "prg");
    if (!program || *program != protocol::kProgram) return {NotFound(), {}};

    const std::string* version = Find(*query, "version");
    const std::string* hs = Find(*query, "hs");
    const std::string* show = Find(*query, "show");
    const std::string* watch = runs_ ? Find(*query, "watch") : nullptr;
    // Attempts matter only where runs are checked.
    const std::string* attempt = runs_ ? Find(*query, "attempt") : nullptr;
    const std::string* start = runs_ ? Find(*query, "attempt_start") : nullptr;
    const std::string* end = runs_ ? Find(*query, "attempt_end") : nullptr;
    // Each comparison adds 0 or 1, so exactly one kind of request must be named: "version&hs" sums
    // to 2 and is not found. Without a run queue the last four stay null and add nothing.
    if ((version != nullptr) + (hs != nullptr) + (show != nullptr) + (watch != nullptr) +
            (attempt != nullptr) + (start != nullptr) + (end != nullptr) !=
        1)
        return {NotFound(), {}};
    if (watch) return WatchRun(*runs_, *query);
    if (attempt || start || end) {
        // Counted before anything is looked at, as a submission is.
        if (!attemptLimiter_.Allow(clientAddress, RateLimiter::Clock::now()))
            return {TooMany("Too many attempts\n"), {}};
        if (attempt) return {IssueAttemptReply(key_, *query), {}};
        return StampAttempt(*runs_, key_, *query, start != nullptr);
    }

    if (version) {
        // The bare name is required, so "version=1" is not found, nor is a query with further
        // names.
        if (!version->empty() || !OnlyNames(*query, {"prg", "version"})) return {NotFound(), {}};
        return {Version(), {}};
    }
    if (hs) {
        if (!hs->empty() || !OnlyNames(*query, {"prg", "hs", "inf"})) return {NotFound(), {}};
        return Submit(Find(*query, "inf"), clientAddress);
    }
    // show cannot be null here: exactly one of the seven was given, and the other six have been
    // dealt with.
    if (!show->empty() || !OnlyNames(*query, {"prg", "show", "type", "format", "all"}))
        return {NotFound(), {}};
    const std::string* type = Find(*query, "type");
    // One digit from 0 to 2; "02" and "3" are both not found. This also keeps the slot computed in
    // Show in range.
    if (!type || type->size() != 1 || (*type)[0] < '0' || (*type)[0] > '2') return {NotFound(), {}};
    const std::string* format = Find(*query, "format");
    if (format && *format != "json") return {NotFound(), {}};
    const std::string* all = Find(*query, "all");
    if (all && (!all->empty() || !runs_)) return {NotFound(), {}};
    return Show((*type)[0] - '0', format != nullptr, all != nullptr);
}

Reply Routes::Version() {
    // Each call issues a nonce, hence no-store: a cached copy would hand the same one to several
    // clients, and the store takes a nonce once.
    Reply reply =
        Plain(200, "OK|" + std::string(protocol::kProgram) + "|1|scores|" + nonces_.Issue(UnixNow()) + '|');
    reply.headers.emplace_back("Cache-Control", "no-store");
    return reply;
}

Routed Routes::Submit(const std::string* inf, const std::string& clientAddress) {
    // Counted before anything is looked at, so probing costs as much as sending.
    if (!limiter_.Allow(clientAddress, RateLimiter::Clock::now())) return {TooMany(), {}};
    if (!inf) return {BadRequest(), {}};
    const std::optional<protocol::Result> result = DecodeSubmission(*inf);
    if (!result) return {BadRequest(), {}};
    // The game asks for a fresh p only when told its own is of no more use.
    switch (nonces_.Check(result->nonce, UnixNow())) {
        case NonceCheck::Valid:
            break;
        case NonceCheck::Expired:
            return {Plain(400, std::string(protocol::kNonceExpired) + "\n"), {}};
        case NonceCheck::Forged:
            return {BadRequest(), {}};
    }
    // The result and the source hash are captured by value, because the parsed query that inf
    // points into is gone by the time this runs.
    return {std::nullopt, [this, decoded = *result, source = SourceHash(key_, clientAddress)](StoreDeadline) {
                return Guarded([&] {
                    switch (store_.Add(decoded, source)) {
                        case AddOutcome::Stored: {
                            // Locked only once the store has answered, so page requests do not
                            // wait on it. The number is raised and the pages dropped under one
                            // lock, so a render begun earlier finds the number changed and is not
                            // kept.
                            const std::lock_guard lock(pagesMutex_);
                            ++pagesGeneration_;
                            pages_ = {};
                            return Plain(200, "OK");
                        }
                        case AddOutcome::NonceUsed:
                            return Plain(400, std::string(protocol::kNonceSpent) + "\n");
                        // Leaves the switch for the 500 below; the kept pages stay, as nothing was
                        // stored.
                        case AddOutcome::Failed:
                            break;
                    }
                    return Plain(500, "Server error\n");
                });
            }};
}

Routed Routes::Show(int type, bool json, bool all) {
    // Four slots for each type: type 2 as JSON with all is 2 * 4 + 1 + 2 = 11, the highest of
    // twelve.
    const std::size_t slot = static_cast<std::size_t>(type * 4 + (json ? 1 : 0) + (all ? 2 : 0));
    {
        const std::lock_guard lock(pagesMutex_);
        const Rendered& page = pages_[slot];
        // The reply is copied while the lock is still held, so a submission clearing the pages
        // cannot take it away midway.
        if (page.reply && Clock::now() - page.made < pageLifetime_) return {*page.reply, {}};
    }
    return {std::nullopt, [this, type, json, all, slot](StoreDeadline) {
                std::uint64_t generation = 0;
                {
                    // Read before the store is asked. Read after the render, it could not show
                    // that a result had come in between.
                    const std::lock_guard lock(pagesMutex_);
                    generation = pagesGeneration_;
                }
                // The page's age counts from before the render, so a slow store call uses up part
                // of its lifetime.
                const Clock::time_point asked = Clock::now();
                // Runs without the lock, so other pages can be served meanwhile; two requests may
                // render the same page at once, and the later one to finish replaces the other's
                // copy.
                Reply reply = Guarded([&] { return Render(type, json, all); });
                // Only a good page is kept; after a 500 or 503 the next request tries the store
                // again.
                if (reply.status == 200) {
                    const std::lock_guard lock(pagesMutex_);
                    // A result stored meanwhile may be missing from this render.
                    if (generation == pagesGeneration_)
                        pages_[slot] = {std::make_shared<const Reply>(reply), asked};
                }
                return reply;
            }};
}

Reply Routes::Render(int type, bool json, bool all) {
    // With a run queue the entries come from it and all has a say; otherwise they come from the
    // store, which may give nothing.
    const std::optional<std::vector<ScoreEntry>> entries =
        runs_ ? std::optional(runs_->Top(type, kTopCount, all)) : store_.Top(type, kTopCount);
    if (!entries) return Plain(500, "Server error\n");
    // Held to the end of the function, because the view below carries only the bare pointer.
    const std::shared_ptr<const CheckerReleases> releases = checkers_ ? checkers_->Releases() : nullptr;
    // The served watch page is the first checker's release.
    const bool watchPage = webFiles_ && webFiles_->Has("watch.html") && checkers_;
    const PageView view{runs_ != nullptr, all, releases.get(),
                        watchPage ? std::string_view(checkers_->FirstSimulation()) : std::string_view()};
    Reply reply;
    if (json) {
        reply.contentType = "application/json";
        reply.body = RenderWorldJson(type, *entries, view);
    } else {
        reply.contentType = "text/html; charset=utf-8";
        reply.body = RenderWorldPage(type, *entries, view);
        // The page may use inline styles and load nothing else: no scripts, images or frames, and
        // no other site may frame it.
        reply.headers.emplace_back("Content-Security-Policy",
                                   "default-src 'none'; style-src 'unsafe-inline'; base-uri 'none'; "
                                   "form-action 'none'; frame-ancestors 'none'");
        reply.headers.emplace_back("Referrer-Policy", "no-referrer");
    }
    // A browser may keep the page but must ask again before using it, so a new result is not
    // hidden by its own copy.
    reply.headers.emplace_back("Cache-Control", "no-cache");
    return reply;
}

}  // namespace gw::scores
