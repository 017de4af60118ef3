// Attempts: the signed text, what a run's facts and its attempt's stamps
// say of a game, and the three requests as the server answers them.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "runs/run_format.h"
#include "server/attempt_requests.h"
#include "server/attempts.h"
#include "server/nonce.h"
#include "server/routes.h"
#include "server/run_queue.h"
#include "tests/server/temp_dir.h"

namespace gw::scores {
namespace {

constexpr std::int64_t kNow = 1'800'000'000;
constexpr std::uint64_t kSeed = 0x0123456789abcdefull;
const Attempt kAttempt{"00ff00ff00ff00ff", kSeed, kNow};

TEST(AttemptText, HasTheFormTheGameTakesAndIsNeverTheSameTwice) {
    const Secret key = Secret::Random();
    const std::string a = IssueAttempt(key, kNow);
    EXPECT_NE(a, IssueAttempt(key, kNow));
    RunAttempt inRun;
    EXPECT_TRUE(inRun.Set(a)) << a;  // a run can name it
    ASSERT_EQ(a.size(), 2 + 1 + 16 + 1 + 16 + 1 + 10 + 1 + 32u) << a;
    EXPECT_TRUE(a.starts_with("A1.")) << a;
    const ReadAttemptResult read = ReadAttempt(key, a);
    ASSERT_EQ(read.status, AttemptStatus::Good) << a;
    EXPECT_EQ(read.attempt.issued, kNow);
    EXPECT_NE(read.attempt.seed, 0u);
    EXPECT_EQ(AttemptText(key, read.attempt), a);
    EXPECT_TRUE(AttemptText(key, kAttempt).starts_with("A1.00ff00ff00ff00ff.0123456789abcdef.1800000000."));
}

struct TextCase {
    const char* label;
    std::string (*change)(std::string text);
    AttemptStatus expected;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.label;
}

std::string ReplaceAt(std::string text, std::size_t at, char c) {
    text[at] = text[at] == c ? '0' : c;
    return text;
}

// Field starts in "A1.<16>.<16>.<10>.<32>".
constexpr std::size_t kId = 3, kSeedAt = 20, kIssuedAt = 37, kMacAt = 48;

class AttemptTampered : public ::testing::TestWithParam<TextCase> {};

TEST_P(AttemptTampered, IsRefused) {
    const Secret key = Secret::Random();
    const std::string good = AttemptText(key, kAttempt);
    EXPECT_EQ(ReadAttempt(key, GetParam().change(good)).status, GetParam().expected)
        << GetParam().change(good);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AttemptTampered,
    ::testing::Values(
        TextCase{"Untouched", [](std::string text) { return text; }, AttemptStatus::Good},
        TextCase{"Id", [](std::string text) { return ReplaceAt(text, kId + 5, '1'); }, AttemptStatus::Forged},
        TextCase{"Seed", [](std::string text) { return ReplaceAt(text, kSeedAt + 15, '1'); },
                 AttemptStatus::Forged},
        TextCase{"Issued", [](std::string text) { return ReplaceAt(text, kIssuedAt + 9, '1'); },
                 AttemptStatus::Forged},
        TextCase{"Mac", [](std::string text) { return ReplaceAt(text, kMacAt + 31, '1'); },
                 AttemptStatus::Forged},
        TextCase{"Prefix", [](std::string text) { return "A2" + text.substr(2); }, AttemptStatus::Malformed},
        TextCase{"UpperCaseHex",
                 [](std::string text) {
                     text[kId] = 'F';
                     return text;
                 },
                 AttemptStatus::Malformed},
        TextCase{"ZeroSeed", [](std::string text) { return text.replace(kSeedAt, 16, std::string(16, '0')); },
                 AttemptStatus::Malformed},
        TextCase{"ShortId", [](std::string text) { return text.erase(kId, 1); }, AttemptStatus::Malformed},
        TextCase{"LongMac", [](std::string text) { return text + "0"; }, AttemptStatus::Malformed},
        TextCase{"ShortMac", [](std::string text) { return text.substr(0, text.size() - 1); },
                 AttemptStatus::Malformed},
        TextCase{"LeadingZeroInIssued", [](std::string text) { return text.insert(kIssuedAt, "0"); },
                 AttemptStatus::Malformed},
        TextCase{"SignInIssued", [](std::string text) { return text.insert(kIssuedAt, "-"); },
                 AttemptStatus::Malformed},
        TextCase{"AFieldMore", [](std::string text) { return text + ".00"; }, AttemptStatus::Malformed},
        TextCase{"AFieldLess", [](std::string text) { return text.substr(0, kMacAt - 1); },
                 AttemptStatus::Malformed},
        TextCase{"Empty", [](std::string) { return std::string(); }, AttemptStatus::Malformed},
        TextCase{"Spaces", [](std::string text) { return ReplaceAt(text, kId, ' '); },
                 AttemptStatus::Malformed},
        TextCase{"ANul", [](std::string text) { return ReplaceAt(text, kMacAt, '\0'); },
                 AttemptStatus::Malformed}),
    [](const auto& tc) { return std::string(tc.param.label); });

TEST(AttemptText, AnotherKeysAttemptIsForged) {
    const Secret mine = Secret::Random();
    const Secret other = Secret::Random();
    EXPECT_EQ(ReadAttempt(mine, AttemptText(other, kAttempt)).status, AttemptStatus::Forged);
    // The source hashes and p values made with the same key are other texts.
    EXPECT_EQ(ReadAttempt(mine, SourceHash(mine, "127.0.0.1")).status, AttemptStatus::Malformed);
}

TEST(AttemptText, StartsWithinADayOfItsIssueAndNotBefore) {
    struct Case {
        std::int64_t age;
        bool good;
    };
    for (const Case c :
         {Case{0, true}, Case{kAttemptLifetimeSeconds, true}, Case{kAttemptLifetimeSeconds + 1, false},
          Case{-kAttemptClockSkewSeconds, true}, Case{-kAttemptClockSkewSeconds - 1, false}})
        EXPECT_EQ(AttemptAgeProblem(kNow, kNow + c.age).empty(), c.good) << c.age;
}

// A run of a game of 60 s from level 1, by its facts, and its attempt's stamps.
struct Game {
    RunFacts facts;
    AttemptStamps stamps{kNow * 1000, kNow * 1000 + 60'000};
};

Game FairGame(const Secret& key) {
    Game g;
    g.facts.frames = 4500;
    g.facts.playMilliseconds = g.facts.tickMilliseconds = g.facts.counterMilliseconds = 60'000;
    g.facts.longestPlainStep = 14;
    g.facts.longestPlainStepFrame = 7;
    g.facts.generator = kSeed;
    g.facts.attempt = AttemptText(key, kAttempt);
    return g;
}

TEST(FairPlay, EachRuleRejectsWithItsReason) {
    const Secret key = Secret::Random();
    struct Case {
        const char* label;
        void (*change)(Game&);
        const char* problem;  // empty: it counts
        bool offline = false;
    };
    const Case cases[] = {
        {"a fair game", [](Game&) {}, ""},
        {"a test hook's", [](Game& g) { g.facts.flags |= kRunNotForWorld; },
         "not for the world table: a test hook shaped the game"},
        {"from level 29", [](Game& g) { g.facts.level = 29; }, "did not start at level 1"},
        {"offline", [](Game& g) { g.facts.attempt.clear(); }, "", true},
        {"offline from level 29",
         [](Game& g) {
             g.facts.attempt.clear();
             g.facts.level = 29;
         },
         "did not start at level 1"},
        {"a forged attempt", [](Game& g) { g.facts.attempt[kSeedAt] = 'f'; },
         "its attempt is not one this server issued"},
        {"a chosen seed", [](Game& g) { g.facts.generator = 1; }, "not the attempt's seed"},
        {"never started", [](Game& g) { g.stamps = {}; }, "its attempt was never started"},
        {"never ended", [](Game& g) { g.stamps.ended.reset(); }, "its attempt never ended"},
        {"3.2 s slower than real time (2 s + 2 % of 60 s is 3.2 s)", [](Game& g) { *g.stamps.ended += 3200; },
         ""},
        {"3.3 s slower than real time", [](Game& g) { *g.stamps.ended += 3300; },
         "played at another speed than real time: 60.0 s in the run, 63.3 s between its start and end"},
        {"faster than real time", [](Game& g) { *g.stamps.ended -= 20'000; },
         "played at another speed than real time: 60.0 s in the run, 40.0 s between its start and end"},
        {"its counter slowed, its tick not", [](Game& g) { g.facts.counterMilliseconds = 48'000; },
         "played at another speed than real time: 48.0 s in the run, 60.0 s between its start and end"},
        {"a level built in 1.2 s",
         [](Game& g) {
             g.facts.longestPlainStep = 1200;
             g.facts.stalledMilliseconds = 1200;
         },
         ""},
        {"a step of 10 s with its window shown", [](Game& g) { g.facts.longestPlainStep = 10'000; }, ""},
        {"a step of 10.5 s with its window shown",
         [](Game& g) {
             g.facts.longestPlainStep = 10'500;
             g.facts.longestPlainStepFrame = 300;
         },
         "the clock jumped 10.5 s at frame 300 with its window shown"},
        {"stalls of 5.5 s in one level",
         [](Game& g) {
             g.facts.longestPlainStep = 2000;
             g.facts.stalledMilliseconds = 5500;
         },
         "the clock stalled 5.5 s with its window shown, more than the builds of its 1 level take"},
        {"stalls of 5.5 s over two levels",
         [](Game& g) {
             g.facts.longestPlainStep = 2000;
             g.facts.stalledMilliseconds = 5500;
             g.facts.levelsPlayed = 2;
         },
         ""},
    };
    for (const Case& c : cases) {
        Game g = FairGame(key);
        c.change(g);
        const FairPlay judged = JudgeFairPlay(key, g.facts, g.stamps);
        EXPECT_EQ(judged.problem, c.problem) << c.label;
        EXPECT_EQ(judged.offline, c.offline) << c.label;
    }
}

// The three requests through the server's routes, on a SQLite file.
class AttemptRequests : public ::testing::Test {
protected:
    Reply Get(const std::string& query, const std::string& from = "127.0.0.1") {
        return routes_.Handle({"GET", "/cgi/version.pl?" + query, "", from});
    }
    std::string Issue() {
        const Reply r = Get("attempt&prg=Gravewake");
        EXPECT_EQ(r.status, 200);
        EXPECT_TRUE(r.body.starts_with("OK|A1.")) << r.body;
        return r.body.substr(3);
    }
    AttemptStamps StampsOf(const std::string& attempt) {
        // The stamps reach a checker with the run bound to the attempt.
        EXPECT_EQ(store_->Add({0, "Ann", 10, "p-" + attempt, ""}), AddOutcome::Stored);
        EXPECT_EQ(runs_->AttachNow("p-" + attempt, "run", "", ReadAttempt(key_, attempt).attempt.id),
                  AttachOutcome::Queued);
        const std::optional<RunJob> job = runs_->Take();
        return job ? job->stamps : AttemptStamps{};
    }

    test::TempDir dir_;
    Secret key_ = Secret::Random();
    std::unique_ptr<ScoreStore> store_ = OpenStore(dir_.File("scores.db"));
    std::unique_ptr<RunQueue> runs_ = OpenRunQueue(dir_.File("scores.db"), {});
    Routes routes_{*store_, key_, {30, std::chrono::seconds(300), std::chrono::milliseconds(0), 12}};
    bool accepted_ = [this] {
        routes_.AcceptRuns(*runs_, {});
        return true;
    }();
};

TEST_F(AttemptRequests, StartAndEndAreStampedOnceEach) {
    const std::string a = Issue();
    EXPECT_EQ(Get("attempt_end&prg=Gravewake&a=" + a).status, 404) << "ended before it started";
    const std::int64_t before = UnixNowMilliseconds();
    EXPECT_EQ(Get("attempt_start&prg=Gravewake&a=" + a).body, "OK");
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(Get("attempt_start&prg=Gravewake&a=" + a).body, "OK");
    EXPECT_EQ(Get("attempt_end&prg=Gravewake&a=" + a).body, "OK");
    const std::int64_t after = UnixNowMilliseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(Get("attempt_end&prg=Gravewake&a=" + a).body, "OK");
    const AttemptStamps stamps = StampsOf(a);
    ASSERT_TRUE(stamps.started && stamps.ended);
    EXPECT_GE(*stamps.started, before);
    EXPECT_GE(*stamps.ended - *stamps.started, 30) << "the second start moved the first";
    EXPECT_LE(*stamps.ended, after) << "the second end moved the first";
}

TEST_F(AttemptRequests, BadAttemptsGetAOneLineReason) {
    const std::string good = Issue();
    const std::string forged = good.substr(0, good.size() - 1) + (good.back() == '0' ? '1' : '0');
    const Secret other = Secret::Random();
    const std::string expired =
        AttemptText(key_, {"0000000000000001", 1, UnixNow() - kAttemptLifetimeSeconds - 5});
    const std::string future = AttemptText(key_, {"0000000000000002", 1, UnixNow() + 3600});
    struct Case {
        std::string query;
        int status;
        const char* body;
    };
    const Case cases[] = {
        {"attempt_start&prg=Gravewake&a=" + forged, 400, "Bad request: not an attempt this server issued\n"},
        {"attempt_start&prg=Gravewake&a=" + AttemptText(other, kAttempt), 400,
         "Bad request: not an attempt this server issued\n"},
        {"attempt_start&prg=Gravewake&a=" + expired, 400,
         "Bad request: the attempt expired: it was issued over a day ago\n"},
        {"attempt_start&prg=Gravewake&a=" + future, 400,
         "Bad request: the attempt was issued in the future\n"},
        {"attempt_start&prg=Gravewake&a=hello", 400, "Bad request: not an attempt\n"},
        {"attempt_start&prg=Gravewake", 400,
         "Bad request: an attempt is sent as ?attempt_start&prg=Gravewake&a=ATTEMPT\n"},
        {"attempt_end&prg=Gravewake&a=" + good + "&name=Ann", 400,
         "Bad request: an attempt is sent as ?attempt_end&prg=Gravewake&a=ATTEMPT\n"},
        {"attempt_end&prg=Gravewake&a=" + forged, 400, "Bad request: not an attempt this server issued\n"},
        {"attempt=1&prg=Gravewake", 404, "Not found\n"},
        {"attempt&prg=Gravewake&version", 404, "Not found\n"},
    };
    for (const Case& c : cases) {
        const Reply r = Get(c.query);
        EXPECT_EQ(r.status, c.status) << c.query;
        EXPECT_EQ(r.body, c.body) << c.query;
    }
}

TEST_F(AttemptRequests, EachCountsInItsSendersOwnLimit) {
    // This server allows 12 a minute; 12 issued, then refused; another
    // address is not held back, nor are submissions.
    for (int i = 0; i < 12; ++i) ASSERT_EQ(Get("attempt&prg=Gravewake", "10.0.0.1").status, 200) << i;
    EXPECT_EQ(Get("attempt&prg=Gravewake", "10.0.0.1").status, 429);
    EXPECT_EQ(Get("attempt_start&prg=Gravewake&a=x", "10.0.0.1").status, 429);
    EXPECT_EQ(Get("attempt_end&prg=Gravewake&a=x", "10.0.0.1").status, 429);
    EXPECT_EQ(Get("attempt&prg=Gravewake", "10.0.0.2").status, 200);
    EXPECT_EQ(Get("version&prg=Gravewake", "10.0.0.1").status, 200);
}

}  // namespace
}  // namespace gw::scores
