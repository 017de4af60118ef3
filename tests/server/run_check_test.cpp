// Runs sent with results and played again by the server: only a result whose
// run replays to it is shown on the world page by default.
#include <grp.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/fsuid.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "online/protocol.h"
#include "platform/window_system.h"
#include "runs/run_file.h"
#include "runs/run_recorder.h"
#include "server/attempt_requests.h"
#include "server/attempts.h"
#include "server/http_server.h"
#include "server/nonce.h"
#include "server/routes.h"
#include "server/run_checkers.h"
#include "server/run_facts.h"
#include "server/run_queue.h"
#include "server/sandbox.h"
#include "server/secret.h"
#include "tests/server/raw_client.h"
#include "tests/server/temp_dir.h"
#include "tests/server/temp_postgres.h"

namespace gw::scores {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string Field(const std::string& line, const std::string& name) {
    const std::size_t at = line.find("\"" + name + "\":");
    if (at == std::string::npos) return {};
    const std::size_t from = at + name.size() + 3;
    return line.substr(from, line.find_first_of(",}", from) - from);
}

// `run` changed by `edit` and written again whole, with a good checksum.
template <typename Edit>
std::string EditedRun(const std::string& run, Edit edit) {
    const std::vector<std::uint8_t> bytes(run.begin(), run.end());
    const RunReadResult r = ReadRun(bytes);
    RunHeader header = r.run.header;
    RunTrailer trailer = r.run.trailer;
    RunFrameReader reader(r.run);
    auto frame = std::make_unique<RunFrame>();
    RunWriter writer;
    std::vector<RunFrame> frames;
    while (reader.Next(*frame)) frames.push_back(*frame);
    edit(header, trailer);
    writer.Begin(header);
    for (const RunFrame& f : frames) writer.AddFrame(f);
    writer.CarryChecks(r.run);
    const std::vector<std::uint8_t> out = writer.Finish(trailer).value_or(std::vector<std::uint8_t>{});
    return {out.begin(), out.end()};
}

// A game folder with a game recorded by the headless runner, shared by the
// tests: recording takes a few seconds. `play` is how (the autoplay
// player's first game, or a script's).
struct RecordedGame {
    test::TempDir dir;
    std::string run;
    int type = 0;  // 0..2
    std::int64_t score = 0;

    // `server`: the world server the game may reach; none by default.
    explicit RecordedGame(const std::string& play, const std::string& script = {},
                          const std::string& server = "http://127.0.0.1:1") {
        // Readable by the checking child's own user.
        fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
        fs::copy(fs::path(GW_GAME_DIR) / "data", dir.Path() / "data", fs::copy_options::recursive);
        fs::copy(fs::path(GW_GAME_DIR) / "sound", dir.Path() / "sound", fs::copy_options::recursive);
        fs::remove(dir.Path() / "data" / "settings.dat");
        fs::remove(dir.Path() / "data" / "records.dat");
        if (!script.empty()) std::ofstream(dir.File("script.txt")) << script;
        const std::string command =
            "GRAVEWAKE_SCORE_SERVER_URL=" + server + " " + std::string(GW_HEADLESS) + " --game-dir " +
            dir.Path().string() + " " + play + (script.empty() ? "" : " --script " + dir.File("script.txt")) +
            " --no-memory-check --dump /dev/null --record-dir " + dir.File("runs") + " >/dev/null 2>&1";
        if (std::system(command.c_str()) == -1) return;
        std::ifstream list(dir.Path() / "runs" / "runs.jsonl");
        std::string first;
        std::getline(list, first);
        run = ReadFile(dir.Path() / "runs" / "run-000001.gwrun");
        type = std::atoi(Field(first, "type").c_str()) - 1;
        score = std::atoll(Field(first, "score").c_str());
    }

    // The run with every frame changed by `edit`, written again whole.
    template <typename Edit>
    std::string EditedFrames(Edit edit) const {
        const std::vector<std::uint8_t> bytes(run.begin(), run.end());
        const RunReadResult r = ReadRun(bytes);
        RunFrameReader reader(r.run);
        auto frame = std::make_unique<RunFrame>();
        auto writer = std::make_unique<RunWriter>();
        writer->Begin(r.run.header);
        while (reader.Next(*frame)) {
            edit(*frame);
            writer->AddFrame(*frame);
        }
        writer->CarryChecks(r.run);
        const std::vector<std::uint8_t> out =
            writer->Finish(r.run.trailer).value_or(std::vector<std::uint8_t>{});
        return {out.begin(), out.end()};
    }

    // The run changed by `edit` and written again whole, with a good checksum.
    template <typename Edit>
    std::string Edited(Edit edit) const {
        return EditedRun(run, edit);
    }
};

// The autoplay player's first game: long, and from a level of its choice.
const RecordedGame& Game() {
    static const RecordedGame* game = new RecordedGame("--autoplay 11 --frames 4000");
    return *game;
}

// A game begun from the Start Game menu as a player begins it (Mortal, level
// 1), walking right for four seconds; and a bot's, begun by a script at level 29.
constexpr const char* kMenuGame = "170 press 28\n175 press Enter\n200 down 205\n";
constexpr const char* kLevel29Game = "1 start 1 29\n100 down 205\n";

// Played offline.
const RecordedGame& ShortGame() {
    static const RecordedGame* game = new RecordedGame("--frames 500", kMenuGame);
    return *game;
}
const RecordedGame& Level29Game() {
    static const RecordedGame* game = new RecordedGame("--frames 300", kLevel29Game);
    return *game;
}
// The game as the game plays it in an attempt: from its seed, naming it.
std::unique_ptr<RecordedGame> InAttempt(const std::string& attempt, const char* script = kMenuGame,
                                        const std::string& more = {}) {
    return std::make_unique<RecordedGame>("--frames 500 --attempt " + attempt + more, script);
}

// The verifier as the server sets it up: as another user when the tests run
// as root.
VerifierSettings Settings() {
    VerifierSettings settings;
    settings.program = GW_VERIFIER;
    settings.gameDir = Game().dir.Path().string();
    settings.cpuSeconds = 20;
    std::string why;
    settings.user = ChooseSandboxUser("", why);
    return settings;
}

// The server as gravewake-scores puts it together, on a port of its own.
class Server {
public:
    // `db` as --db: a SQLite file or a postgresql:// address; `checkers` as
    // --checkers.
    explicit Server(const std::string& db, VerifierSettings verifier = Settings(),
                    const fs::path& checkers = {})
        : store_(OpenStore(db)),
          runs_(OpenRunQueue(db, {static_cast<std::size_t>(16), 1000, 1ll << 40})),
          shelf_(std::move(verifier), checkers),
          checkers_(*runs_, key_, shelf_, {1, 100, std::chrono::milliseconds(200)}),
          // No page kept: a verdict shows at once (a server keeps its page up to a second).
          routes_(*store_, key_, {30, std::chrono::seconds(300), std::chrono::milliseconds(0)}),
          http_(WithRuns(), HttpLimits{}),
          port_(http_.Bind("127.0.0.1", 0)),
          thread_([this] { http_.Run(); }),
          client_("127.0.0.1", port_) {
        client_.set_read_timeout(std::chrono::seconds(10));
    }
    ~Server() {
        http_.Stop();
        thread_.join();
    }

    // The two requests of the game; the p they used, empty on a failure.
    std::string Submit(int type, std::int64_t score, const std::string& name = "Ann") {
        const auto version = client_.Get(protocol::VersionPath());
        if (!version) return {};
        const std::string p = protocol::NonceOf(version->body);
        const auto sent = client_.Get(
            protocol::SubmitPath(protocol::Pack(protocol::BuildPayload({type, name, score, p, ""}))));
        return sent && sent->status == 200 ? p : std::string();
    }
    int Upload(const std::string& p, const std::string& run) {
        const auto answer = client_.Post(protocol::RunUploadPath(p), run, "application/x-gravewake-run");
        return answer ? answer->status : -1;
    }
    std::string Json(int type, bool all) {
        const auto page = client_.Get(protocol::WorldPagePath(type) + "&format=json" + (all ? "&all" : ""));
        return page && page->status == 200 ? page->body : std::string();
    }
    // The JSON of &all once no run of `type` is waiting any more.
    std::string Settled(int type) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::string json;
        do {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            json = Json(type, true);
        } while (json.find("\"checking\"") != std::string::npos && std::chrono::steady_clock::now() < until);
        return json;
    }
    httplib::Client& Client() { return client_; }
    int Port() const { return port_; }

    // An attempt as the game asks for it.
    std::string Issue() {
        const auto answer = client_.Get("/cgi/version.pl?attempt&prg=Gravewake");
        return answer && answer->status == 200 && answer->body.starts_with("OK|") ? answer->body.substr(3)
                                                                                  : std::string();
    }
    // The tests' hook for the stamps: the attempt started `span` ms ago and ended now.
    void Stamp(const std::string& attempt, std::int64_t span) {
        const std::string id = ReadAttempt(key_, attempt).attempt.id;
        const std::int64_t now = UnixNowMilliseconds();
        runs_->StartAttempt(id, now - span);
        runs_->EndAttempt(id, now);
    }
    // The game's start or end of an attempt ("attempt_start", "attempt_end"): the answer's status.
    int Tell(const std::string& action, const std::string& attempt) {
        const auto answer = client_.Get("/cgi/version.pl?" + action + "&prg=Gravewake&a=" + attempt);
        return answer ? answer->status : -1;
    }

private:
    Routes& WithRuns() {
        routes_.AcceptRuns(
            *runs_, [this] { checkers_.Wake(); }, &shelf_);
        return routes_;
    }

    Secret key_ = Secret::Random();
    std::unique_ptr<ScoreStore> store_;
    std::unique_ptr<RunQueue> runs_;
    CheckerShelf shelf_;
    RunCheckers checkers_;
    Routes routes_;
    HttpServer http_;
    int port_;
    std::thread thread_;
    httplib::Client client_;
};

TEST(RunCheck, TheRecordedGameIsThere) {
    ASSERT_GT(Game().run.size(), 100u);
    ASSERT_GT(Game().score, 0);
}

// A run is read whole before anything of it is kept, and its play time
// sets what its check may cost.
TEST(RunCheck, ARunIsReadWholeAtTheDoor) {
    const RecordedGame& g = Game();
    const RunInspection honest = InspectRun(g.run);
    ASSERT_TRUE(honest.facts) << honest.problem;
    EXPECT_GT(honest.facts->frames, 1000u);
    // The autoplay game plays at the game's 75 frames a second.
    EXPECT_NEAR(static_cast<double>(honest.facts->playMilliseconds), honest.facts->frames * 1000.0 / 75,
                2000);
    EXPECT_EQ(CheckBudgetMicroseconds(*honest.facts, 200'000, 10'000'000),
              std::max<std::int64_t>(200'000, honest.facts->playMilliseconds * 10));

    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string junk(1 << 20, 'j');
    junk.replace(0, 4, "GWRN");
    const Case refused[] = {
        {"a megabyte of junk after the magic", junk},
        {"the run cut short", g.run.substr(0, g.run.size() - 1)},
        {"a byte changed",
         [&] {
             std::string b = g.run;
             b[b.size() / 2] ^= 0x40;
             return b;
         }()},
        {"every frame at the same clock reading", g.EditedFrames([](RunFrame& f) {
             for (std::uint16_t i = 0; i < f.tickRuns; ++i) f.ticks[i].value = 1000;
         })},
        {"nothing", ""},
    };
    for (const Case& c : refused) EXPECT_FALSE(InspectRun(c.bytes).facts) << c.name;
}

// `run` naming `attempt` in its header, as the game writes it.
std::string Naming(const std::string& run, const std::string& attempt) {
    return EditedRun(run, [&](RunHeader& h, RunTrailer&) { EXPECT_TRUE(h.attempt.Set(attempt)); });
}
RunTrailer TrailerOf(const std::string& run) {
    const std::vector<std::uint8_t> bytes(run.begin(), run.end());
    return ReadRun(bytes).run.trailer;
}
// The play time on the run's own clock.
std::int64_t PlayedOf(const std::string& run) {
    return InspectRun(run).facts->tickMilliseconds;
}

// The run's address in the JSON, as a path.
std::string RunAddressIn(const std::string& json) {
    const std::string address = Field(json, "run");
    // The JSON writes '&' as \u0026.
    std::string path;
    for (std::size_t at = 1; at + 1 < address.size(); ++at) {
        const bool amp = address.compare(at, 6, "\\u0026") == 0;
        path += amp ? '&' : address[at];
        if (amp) at += 5;
    }
    return path;
}

// A game begun from the menus in an attempt the server handed out, its
// stamps as far apart as its play time (the headless runner plays faster
// than real time): proved and shown. Its run.
std::string ProvedResultShows(Server& server) {
    const std::string attempt = server.Issue();
    EXPECT_FALSE(attempt.empty());
    const std::unique_ptr<RecordedGame> game = InAttempt(attempt);
    const RecordedGame& g = *game;
    const std::string& run = g.run;
    EXPECT_EQ(InspectRun(run).facts->attempt, attempt);
    server.Stamp(attempt, PlayedOf(run));
    const std::string p = server.Submit(g.type, g.score);
    EXPECT_FALSE(p.empty());
    EXPECT_EQ(server.Json(g.type, false).find("\"name\":\"Ann\""), std::string::npos)
        << "shown before its run was checked";
    EXPECT_EQ(server.Upload(p, run), 200);
    server.Settled(g.type);
    const std::string json = server.Json(g.type, false);
    EXPECT_NE(json.find("\"verified\":true"), std::string::npos) << json;
    EXPECT_NE(json.find("\"score\":" + std::to_string(g.score)), std::string::npos) << json;
    EXPECT_NE(json.find("\"date\":\"20"), std::string::npos) << json;
    const std::string path = RunAddressIn(json);
    EXPECT_GT(path.size(), 2u) << json;
    const auto watched = server.Client().Get(path);
    EXPECT_TRUE(watched);
    if (!watched) return {};
    EXPECT_EQ(watched->status, 200);
    EXPECT_EQ(watched->get_header_value("Content-Type"), "application/x-gravewake-run");
    EXPECT_TRUE(watched->body == run) << "the run fetched differs from the run sent";
    const auto page = server.Client().Get(protocol::WorldPagePath(g.type));
    EXPECT_TRUE(page && page->body.find(">watch</a>") != std::string::npos);
    return watched->body;
}

// What the server reads of a game from its run before playing it: where it
// began, and how its clocks stepped.
TEST(RunCheck, ARunTellsItsStartAndItsClocksSteps) {
    const RecordedGame& g = ShortGame();
    const RunFacts honest = *InspectRun(g.run).facts;
    EXPECT_EQ(honest.level, 1);
    EXPECT_EQ(InspectRun(Level29Game().run).facts->level, 29);
    EXPECT_NE(InspectRun(Level29Game().run).facts->flags & kRunNotForWorld, 0)
        << "a script's start is not marked";
    EXPECT_TRUE(honest.attempt.empty());
    EXPECT_NE(honest.generator, 0u);
    EXPECT_EQ(honest.flags & kRunNotForWorld, 0);
    // The headless runner's clock steps 13 or 14 ms a frame.
    EXPECT_LE(honest.longestPlainStep, 14);
    EXPECT_NEAR(static_cast<double>(honest.tickMilliseconds), honest.frames * 1000.0 / 75, 100);
    EXPECT_NEAR(static_cast<double>(honest.counterMilliseconds), static_cast<double>(honest.tickMilliseconds),
                20);

    // Both clocks 5 s on from frame 200; there the window was hidden, or not.
    const auto skipped = [&](std::uint8_t messages) {
        return g.EditedFrames([messages, n = 0](RunFrame& f) mutable {
            if (++n < 200) return;
            for (std::uint16_t i = 0; i < f.tickRuns; ++i) f.ticks[i].value += 5000;
            for (std::uint16_t i = 0; i < f.counterRuns; ++i) f.counters[i].value += 5 * kRunCounterFrequency;
            if (n == 200 && messages) {
                f.messageCount = messages;
                f.messages[0] = {static_cast<std::uint8_t>(MessageKind::ActivateApp), 1};
            }
        });
    };
    const RunInspection jumpedRead = InspectRun(skipped(0));
    ASSERT_TRUE(jumpedRead.facts) << jumpedRead.problem;
    const RunFacts& jumped = *jumpedRead.facts;
    EXPECT_NEAR(static_cast<double>(jumped.longestPlainStep), 5013, 2);
    EXPECT_EQ(jumped.longestPlainStepFrame, 200u);
    EXPECT_EQ(jumped.stalledMilliseconds, jumped.longestPlainStep);
    EXPECT_NEAR(static_cast<double>(jumped.tickMilliseconds - honest.tickMilliseconds), 5000, 1);
    const RunInspection hiddenRead = InspectRun(skipped(1));
    ASSERT_TRUE(hiddenRead.facts) << hiddenRead.problem;
    const RunFacts& hidden = *hiddenRead.facts;
    EXPECT_LE(hidden.longestPlainStep, 14) << "at frame " << hidden.longestPlainStepFrame;
    EXPECT_EQ(hidden.stalledMilliseconds, 0);
}

TEST(RunCheck, AProvedResultShowsWithItsDateAndARunToWatch) {
    test::TempDir dir;
    Server server(dir.File("scores.db"));
    ProvedResultShows(server);
}

TEST(RunCheck, OnPostgresqlTooAndAForgedResultStaysHidden) {
    test::TempPostgres* postgres = test::SharedPostgres();
    if (!postgres) GTEST_SKIP() << "PostgreSQL is not installed";
    Server server(postgres->NewDatabase());
    const int type = ShortGame().type;
    ASSERT_FALSE(server.Submit(type, 10'000'000).empty());
    ProvedResultShows(server);
    EXPECT_EQ(server.Json(type, false).find("\"score\":10000000"), std::string::npos);
    EXPECT_NE(server.Json(type, true).find("\"score\":10000000"), std::string::npos);
}

TEST(RunCheck, UnprovedResultsShowOnlyWithAllAndMarked) {
    test::TempDir dir;
    Server server(dir.File("scores.db"));
    struct Case {
        const char* name;
        std::int64_t score;  // claimed by the two requests
        std::string run;     // empty: none sent
        const char* reason;  // what &all says of it
    };
    const RecordedGame& g = Game();
    const std::string edited = g.Edited([](RunHeader&, RunTrailer& t) { t.score += 1000; });
    const std::string otherVersion = g.Edited([](RunHeader& h, RunTrailer&) { h.simulation ^= 1; });
    const Case cases[] = {
        {"a forged ten million, no run", 10'000'000, "", "unverified"},
        {"a run edited to claim more", g.score + 1000, edited, "rejected"},
        {"an honest run sent for a higher claim", g.score + 7, g.run, "rejected"},
        // Refused at the door, so its result stays without a run.
        {"a truncated run", g.score + 11, g.run.substr(0, g.run.size() / 2), "unverified"},
        {"a run of another version", g.score + 13, otherVersion, "waiting for its checker"},
    };
    for (const Case& c : cases) {
        const std::string p = server.Submit(g.type, c.score);
        ASSERT_FALSE(p.empty()) << c.name;
        if (!c.run.empty()) {
            EXPECT_EQ(server.Upload(p, c.run), std::string(c.reason) == "unverified" ? 400 : 200) << c.name;
        }
    }
    const std::string all = server.Settled(g.type);
    const std::string shown = server.Json(g.type, false);
    for (const Case& c : cases) {
        const std::string score = "\"score\":" + std::to_string(c.score) + ",";
        EXPECT_EQ(shown.find(score), std::string::npos) << c.name << " shows by default: " << shown;
        const std::size_t row = all.find(score);
        ASSERT_NE(row, std::string::npos) << c.name << ": " << all;
        const std::string entry = all.substr(row, all.find('}', row) - row);
        EXPECT_NE(entry.find("\"verified\":false"), std::string::npos) << c.name << ": " << entry;
        EXPECT_NE(entry.find("\"state\":\"" + std::string(c.reason) + "\""), std::string::npos)
            << c.name << ": " << entry;
    }
}

TEST(RunCheck, UploadsThatCannotBeTakenGetAClearRefusal) {
    test::TempDir dir;
    Server server(dir.File("scores.db"));
    const std::string p = server.Submit(Game().type, Game().score);
    ASSERT_FALSE(p.empty());
    struct Case {
        const char* name;
        std::string path;
        std::string body;
        int status;
    };
    const Case cases[] = {
        {"no result with this p", protocol::RunUploadPath("1-2-3"), Game().run, 404},
        {"not a run", protocol::RunUploadPath(p), "hello", 400},
        {"no body", protocol::RunUploadPath(p), "", 400},
        {"no p", "/cgi/version.pl?run&prg=Gravewake", Game().run, 400},
        {"a truncated run", protocol::RunUploadPath(p), Game().run.substr(0, Game().run.size() - 9), 400},
        {"the first run", protocol::RunUploadPath(p), Game().run, 200},
        {"the same run again (a retry)", protocol::RunUploadPath(p), Game().run, 200},
        {"another run for the same result", protocol::RunUploadPath(p),
         Game().Edited([](RunHeader&, RunTrailer& t) { t.score += 1; }), 409},
    };
    for (const Case& c : cases) {
        const auto answer = server.Client().Post(c.path, c.body, "application/octet-stream");
        ASSERT_TRUE(answer) << c.name;
        EXPECT_EQ(answer->status, c.status) << c.name << ": " << answer->body;
    }
    // A run larger than a MiB is refused from its head, before its body.
    test::RawConnection raw(server.Port());
    ASSERT_TRUE(raw.Open());
    raw.Send("POST " + protocol::RunUploadPath(p) + " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
             std::to_string(kRunMaxBytes + 1) + "\r\n\r\nGWRN");
    EXPECT_EQ(test::StatusOf(raw.ReadAnswer(std::chrono::seconds(5))), 413);

    const auto missing = server.Client().Get(protocol::RunPath(999));
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

// What became of the one run of a fresh database (or the one of the result
// of that name), and why.
std::string RunVerdictOf(const std::string& db, const std::string& name = {}) {
    const std::string sql = "SELECT r.state || ' ' || r.reason FROM runs r JOIN scores s ON s.id = r.row_id" +
                            (name.empty() ? std::string() : " WHERE s.name = '" + name + "'");
    std::string verdict;
    if (db.starts_with("postgresql://")) {
        PGconn* connection = PQconnectdb(db.c_str());
        PGresult* r = PQexec(connection, sql.c_str());
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1) verdict = PQgetvalue(r, 0, 0);
        PQclear(r);
        PQfinish(connection);
        return verdict;
    }
    sqlite3* connection = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(db.c_str(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(connection);
    return verdict;
}

// A checker stand-in tries to read the key and the database, to open a
// socket, to fork and to write outside its scratch: each attempt fails and
// the run is recorded as rejected.
void SandboxHolds(const std::string& db, const std::string& dbFile) {
    // A game from level 1: it is played again (offline, it may still be proved).
    const RecordedGame& g = ShortGame();
    test::TempDir secrets;  // as the server's state folder: its own
    const std::string keyFile = secrets.File("secret");
    std::ofstream(keyFile) << "a key of thirty-two characters..";
    fs::permissions(keyFile, fs::perms::owner_read | fs::perms::owner_write);
    test::TempDir gameDir;
    test::TempDir outside;
    for (const test::TempDir* open : {&gameDir, &outside})
        fs::permissions(open->Path(), fs::perms::all | fs::perms::sticky_bit);  // as /tmp
    fs::create_directory(gameDir.Path() / "data");                              // as a checker's folder holds
    std::ofstream(gameDir.File("standin.txt"))
        << "key " << keyFile << "\ndb " << (dbFile.empty() ? keyFile : dbFile) << "\noutside "
        << outside.Path().string() << "\ntype " << g.type + 1 << "\nscore " << g.score << "\n";
    VerifierSettings settings = Settings();
    settings.program = GW_STANDIN;
    settings.gameDir = gameDir.Path().string();
    // As root the child runs as a user of its own; otherwise it is the
    // server's user, and Landlock alone keeps it from the key and database.
    if (geteuid() == 0) {
        ASSERT_TRUE(settings.user) << "no user to run checks as";
    }
    Server server(db, settings);
    const std::string p = server.Submit(g.type, g.score);
    ASSERT_FALSE(p.empty());
    ASSERT_EQ(server.Upload(p, g.run), 200);
    const std::string all = server.Settled(g.type);
    EXPECT_NE(all.find("\"state\":\"rejected\""), std::string::npos) << all;
    const std::string verdict = RunVerdictOf(db);
    EXPECT_TRUE(verdict.starts_with("3 mismatch: held: ")) << verdict;
    for (const char* attempt :
         {"key:refused", "db-read:refused", "db-write:refused", "socket-inet:refused", "socket-unix:refused",
          "fork:refused", "write-outside:refused", "mkdir:refused", "scratch:written"})
        EXPECT_NE(verdict.find(attempt), std::string::npos) << attempt << " in " << verdict;
    EXPECT_FALSE(fs::exists(outside.Path() / "written-by-checker"));
    // Its scratch went with it.
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
        EXPECT_FALSE(
            entry.path().filename().string().starts_with("gravewake-check-" + std::to_string(getpid())))
            << entry.path();
}

// A check that costs more than its budget is ended there and its run
// rejected as too costly to check.
TEST(RunCheck, ACheckPastItsBudgetIsStoppedThere) {
    test::TempDir gameDir;
    fs::permissions(gameDir.Path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    std::ofstream(gameDir.File("standin.txt")) << "spin 1\n";
    VerifierSettings settings = Settings();
    settings.program = GW_STANDIN;
    settings.gameDir = gameDir.Path().string();
    const RunVerdict verdict =
        VerifyRun(Verifier{settings}, {1, Game().type, Game().score, Game().run, "", {}});
    const std::int64_t budget =
        CheckBudgetMicroseconds(*InspectRun(Game().run).facts, 200'000, settings.cpuSeconds * 1'000'000ll);
    EXPECT_FALSE(verdict.verified);
    EXPECT_TRUE(verdict.reason.starts_with("too costly to check")) << verdict.reason;
    EXPECT_GE(verdict.cpuMicroseconds, budget);
    EXPECT_LT(verdict.cpuMicroseconds, budget + 200'000) << "stopped late";
}

TEST(RunCheck, TheCheckingChildIsASandbox) {
    test::TempDir dir;
    SandboxHolds(dir.File("scores.db"), dir.File("scores.db"));
}

TEST(RunCheck, TheCheckingChildIsASandboxOnPostgresqlToo) {
    test::TempPostgres* postgres = test::SharedPostgres();
    if (!postgres) GTEST_SKIP() << "PostgreSQL is not installed";
    SandboxHolds(postgres->NewDatabase(), "");
}

// Each attack on a proved result, or with a game that is not fair: the
// default world page stays as it was, and the reason is kept.
void AttacksLeaveThePageAsItWas(const std::string& db) {
    Server server(db);
    const RecordedGame& g = ShortGame();
    const std::string honest = ProvedResultShows(server);
    ASSERT_FALSE(honest.empty());
    const std::string page = server.Json(g.type, false);

    struct Case {
        const char* what;
        const char* name;  // of its result
        std::string run;
        bool stamp;  // by the tests' hook, as far apart as its play time
        int status;
        const char* verdict;  // the state and the start of the reason kept; empty: refused at the door
    };
    // The bot plays from level 29 in an attempt of its own; a script's
    // start marks its game, and a bot that clears the mark is caught too.
    const std::unique_ptr<RecordedGame> bot = InAttempt(server.Issue(), kLevel29Game);
    const std::string unmarked = EditedRun(InAttempt(server.Issue(), kLevel29Game)->run,
                                           [](RunHeader& h, RunTrailer&) { h.flags &= ~kRunNotForWorld; });
    // A game played from a seed of the player's choosing, sent as played
    // in an attempt the server handed out.
    const std::string chosen = Naming(g.run, server.Issue());
    // A headless game plays far faster than real time: started, played, ended.
    const std::string fastAttempt = server.Issue();
    EXPECT_EQ(server.Tell("attempt_start", fastAttempt), 200);
    const std::unique_ptr<RecordedGame> fast = InAttempt(fastAttempt);
    EXPECT_EQ(server.Tell("attempt_end", fastAttempt), 200);
    const std::unique_ptr<RecordedGame> never = InAttempt(server.Issue());
    const std::string forged = [&] {
        std::string attempt = server.Issue();
        attempt.back() = attempt.back() == '0' ? '1' : '0';
        return Naming(g.run, attempt);
    }();
    const Case cases[] = {
        {"the proved run, fetched from its watch link, sent for another result", "Copy", honest, false, 409,
         ""},
        {"a bot's game from level 29", "Bot", bot->run, true, 200,
         "3 not for the world table: a test hook shaped the game"},
        {"the bot's game, its mark cleared", "Unmarked", unmarked, true, 200, "3 did not start at level 1"},
        {"a chosen seed", "Seed", chosen, true, 200, "3 not the attempt's seed"},
        {"a game far faster than real time", "Fast", fast->run, false, 200,
         "3 played at another speed than real time"},
        {"an attempt never started", "Never", never->run, false, 200, "3 its attempt was never started"},
        {"a forged attempt", "Forged", forged, false, 200, "3 its attempt is not one this server issued"},
        {"offline", "Offline", g.run, false, 200, "4 "},
    };
    for (const Case& c : cases) {
        if (c.stamp) server.Stamp(InspectRun(c.run).facts->attempt, PlayedOf(c.run));
        // Each claims the result its run reaches: the copy that of its original.
        const RunTrailer claim = TrailerOf(c.run);
        const std::string p = server.Submit(claim.type - 1, claim.score, c.name);
        ASSERT_FALSE(p.empty()) << c.what;
        const auto answer =
            server.Client().Post(protocol::RunUploadPath(p), c.run, "application/x-gravewake-run");
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->status, c.status) << c.what << ": " << answer->body;
        if (c.status == 409) {
            EXPECT_EQ(answer->body, "This attempt gave its result already\n") << c.what;
        }
        const std::string all = server.Settled(claim.type - 1);
        EXPECT_EQ(server.Json(g.type, false), page) << c.what << " changed the world page";
        if (*c.verdict == '\0') continue;
        const std::string verdict = RunVerdictOf(db, c.name);
        EXPECT_TRUE(verdict.starts_with(c.verdict)) << c.what << ": " << verdict;
        const std::size_t row = all.find("\"name\":\"" + std::string(c.name) + "\"");
        ASSERT_NE(row, std::string::npos) << c.what << ": " << all;
        const std::string entry = all.substr(row, all.find('}', row) - row);
        const std::string state = c.verdict[0] == '4' ? "offline" : "rejected";
        EXPECT_NE(entry.find("\"state\":\"" + state + "\""), std::string::npos) << c.what << ": " << entry;
    }
    const auto marked = server.Client().Get(protocol::WorldPagePath(g.type) + "&all");
    ASSERT_TRUE(marked);
    EXPECT_NE(marked->body.find("<span class=\"mark\">offline</span>"), std::string::npos);
}

TEST(RunCheck, AttacksLeaveTheWorldPageAsItWas) {
    test::TempDir dir;
    AttacksLeaveThePageAsItWas(dir.File("scores.db"));
}

TEST(RunCheck, AttacksLeaveTheWorldPageAsItWasOnPostgresqlToo) {
    test::TempPostgres* postgres = test::SharedPostgres();
    if (!postgres) GTEST_SKIP() << "PostgreSQL is not installed";
    AttacksLeaveThePageAsItWas(postgres->NewDatabase());
}

// `bytes` with every `from` written over with `to`; how many there were.
int Replace(std::string& bytes, const std::string& from, const std::string& to) {
    int count = 0;
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
        bytes.replace(at, from.size(), to);
        ++count;
    }
    return count;
}
std::string LittleEndian(std::uint64_t value) {
    std::string bytes(8, '\0');
    for (int i = 0; i < 8; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>(value >> (8 * i));
    return bytes;
}

// An older release's checker, as the operator puts it in --checkers: its
// gravewake-verify and its data in a folder of their own. It is this
// build's, its simulation and release written over, so that it plays the
// same game under another name.
void ShelveOlderRelease(const fs::path& checkers, std::uint64_t simulation, const std::string& release) {
    std::string program = ReadFile(GW_VERIFIER);
    ASSERT_GE(Replace(program, LittleEndian(SimulationVersion()), LittleEndian(simulation)), 1);
    ASSERT_EQ(release.size(), std::string(GW_RELEASE).size());
    ASSERT_GE(
        Replace(program, std::string(1, '\0') + GW_RELEASE + '\0', std::string(1, '\0') + release + '\0'), 1);
    // Made beside the folder and moved in whole, as the README says.
    const fs::path staging = checkers.parent_path() / "staging";
    fs::create_directories(staging);
    fs::copy(Game().dir.Path() / "data", staging / "data", fs::copy_options::recursive);
    std::ofstream(staging / "gravewake-verify", std::ios::binary) << program;
    fs::permissions(staging / "gravewake-verify", fs::perms::owner_all | fs::perms::group_read |
                                                      fs::perms::group_exec | fs::perms::others_read |
                                                      fs::perms::others_exec);
    fs::rename(staging, checkers / release);
}

// After an update, a run recorded by the release before waits for a checker
// of its own instead of being rejected, and is proved once the operator adds
// that checker; its row then names the release that plays it.
TEST(RunCheck, ARunOfAnotherReleaseWaitsForItsCheckerAndIsProvedOnceItComes) {
    test::TempDir dir;
    const fs::path checkers = dir.Path() / "checkers";
    fs::create_directories(checkers);
    fs::permissions(dir.Path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    Server server(dir.File("scores.db"), Settings(), checkers);
    const std::uint64_t older = SimulationVersion() ^ 0x0badc0ffee000000ull;

    const std::string attempt = server.Issue();
    ASSERT_FALSE(attempt.empty());
    const std::unique_ptr<RecordedGame> game = InAttempt(attempt);
    const std::string run = EditedRun(game->run, [&](RunHeader& h, RunTrailer&) { h.simulation = older; });
    server.Stamp(attempt, PlayedOf(run));
    const std::string p = server.Submit(game->type, game->score);
    ASSERT_FALSE(p.empty());
    ASSERT_EQ(server.Upload(p, run), 200);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_NE(server.Json(game->type, true).find("\"state\":\"waiting for its checker\""), std::string::npos)
        << server.Json(game->type, true);
    EXPECT_EQ(server.Json(game->type, false).find("\"name\":\"Ann\""), std::string::npos);

    ShelveOlderRelease(checkers, older, "0.9.9");
    std::string shown;
    for (int i = 0; i < 100 && shown.find("\"name\":\"Ann\"") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        shown = server.Json(game->type, false);
    }
    EXPECT_NE(shown.find("\"verified\":true"), std::string::npos) << RunVerdictOf(dir.File("scores.db"));
    EXPECT_NE(shown.find("\"release\":\"0.9.9\""), std::string::npos) << shown;
    const auto page = server.Client().Get(protocol::WorldPagePath(game->type));
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find(">watch</a> <span class=\"release\">in Gravewake 0.9.9</span>"),
              std::string::npos);
}

// The game as it plays online, on the real clock: it asks for an attempt
// when its Start Game menu opens, begins its game from the attempt's seed,
// and tells the server when the game starts and when it ends. Proved.
TEST(RunCheck, AGamePlayedOnlineInRealTimeIsProved) {
    test::TempDir dir;
    Server server(dir.File("scores.db"));
    // A second and more on the Start Game menu while the attempt comes.
    const RecordedGame g("--frames 560 --online --real-time",
                         "170 press 28\n270 press Enter\n290 down 205\n490 press Escape\n500 press 28\n",
                         "http://127.0.0.1:" + std::to_string(server.Port()));
    const RunFacts facts = *InspectRun(g.run).facts;
    ASSERT_FALSE(facts.attempt.empty());
    const std::string p = server.Submit(g.type, g.score);
    ASSERT_EQ(server.Upload(p, g.run), 200);
    server.Settled(g.type);
    EXPECT_NE(server.Json(g.type, false).find("\"name\":\"Ann\""), std::string::npos)
        << RunVerdictOf(dir.File("scores.db"));
}

}  // namespace
}  // namespace gw::scores

namespace gw::scores {
namespace {

// A server that may switch users keeps that right for its checks' user
// alone: in a process of its own, as the server confines itself at start.
TEST(RunCheck, TheServerMaySwitchToItsCheckersUserAlone) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to have the right to switch users at all";
    std::string why;
    const std::optional<SandboxUser> user = ChooseSandboxUser("nobody", why);
    ASSERT_TRUE(user) << why;
    struct Case {
        const char* name;
        std::function<bool()> switchUsers;
        bool allowed;
    };
    const uid_t daemonUser = 1;
    const Case cases[] = {
        {"to another user", [&] { return setuid(daemonUser) == 0; }, false},
        {"to another group", [&] { return setgid(daemonUser) == 0; }, false},
        {"another user's real and saved ids",
         [&] { return setresuid(daemonUser, daemonUser, daemonUser) == 0; }, false},
        {"its files as another user",
         [&] {
             setfsuid(daemonUser);  // answers the one before, whatever happens
             return setfsuid(daemonUser) == static_cast<int>(daemonUser);
         },
         false},
        {"supplementary groups",
         [&] {
             const gid_t g = daemonUser;
             return setgroups(1, &g) == 0;
         },
         false},
        {"no supplementary groups, then its group and user",
         [&] { return setgroups(0, nullptr) == 0 && setgid(user->gid) == 0 && setuid(user->uid) == 0; },
         true},
    };
    for (const Case& c : cases) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (!LockUserSwitching(*user)) _exit(2);
            _exit(c.switchUsers() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        EXPECT_NE(WEXITSTATUS(status), 2) << c.name << ": the filter did not load";
        EXPECT_EQ(WEXITSTATUS(status), c.allowed ? 0 : 1) << c.name;
    }
}

}  // namespace
}  // namespace gw::scores
