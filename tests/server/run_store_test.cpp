// Runs kept beside their results, on both backends: a removed result takes
// its run with it, and the default page's proved results come straight from
// the store, however many unproved ones score higher.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/run_queue.h"
#include "server/score_store.h"
#include "tests/server/fresh_database.h"

namespace gw::scores {
namespace {

using test::Backend;

const std::string kSourceA(32, 'a');
const std::string kSourceB(32, 'b');

// Names and what became of their runs, best first.
using Places = std::vector<std::pair<std::string, RunState>>;

class RunStore : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        db_ = std::make_unique<test::FreshDatabase>(GetParam());
        if (!db_->Available()) GTEST_SKIP() << test::kNoPostgres;
        store_ = OpenStore(db_->Address());
        runs_ = OpenRunQueue(db_->Address(), {static_cast<std::size_t>(64), 1000, 1ll << 40});
    }

    // Stored, and its id.
    std::int64_t Add(int type, const std::string& name, std::int64_t score, const std::string& source = {}) {
        const std::string p = "p-" + name;
        EXPECT_EQ(store_->Add({type, name, score, p, ""}, source), AddOutcome::Stored) << name;
        for (const StoredRow& row : store_->List(type, 1000))
            if (row.name == name) return row.id;
        ADD_FAILURE() << name << " is not listed";
        return 0;
    }
    AttachOutcome Attach(const std::string& name) { return runs_->AttachNow("p-" + name, "run of " + name); }
    // The next waiting run, which must be `name`'s.
    std::int64_t TakeRunOf(const std::string& name) {
        const std::optional<RunJob> job = runs_->Take();
        EXPECT_TRUE(job) << name;
        if (!job) return 0;
        EXPECT_EQ(job->run, "run of " + name);
        return job->rowId;
    }
    Places Top(int type, int count, bool all) {
        Places top;
        for (const ScoreEntry& e : runs_->Top(type, count, all)) top.emplace_back(e.name, e.run);
        return top;
    }

    std::unique_ptr<test::FreshDatabase> db_;
    std::unique_ptr<ScoreStore> store_;
    std::unique_ptr<RunQueue> runs_;
};

TEST_P(RunStore, ARemovedResultTakesItsRunAndItsPlaceInTheQueue) {
    const std::int64_t ann = Add(0, "Ann", 100, kSourceA);
    const std::int64_t bo = Add(0, "Bo", 200, kSourceB);
    const std::int64_t cy = Add(0, "Cy", 300, kSourceA);
    for (const char* name : {"Ann", "Bo", "Cy"}) ASSERT_EQ(Attach(name), AttachOutcome::Queued) << name;
    runs_->Finish(TakeRunOf("Ann"), {true, "", 1});

    EXPECT_EQ(store_->Remove({ann}), 1);
    EXPECT_EQ(store_->RemoveSource(kSourceA), 1);  // Cy, whose run still waits
    EXPECT_FALSE(runs_->Run(ann));
    EXPECT_FALSE(runs_->Run(cy));
    EXPECT_EQ(runs_->Run(bo), "run of Bo");
    EXPECT_EQ(TakeRunOf("Bo"), bo);
    EXPECT_FALSE(runs_->Take()) << "a removed result's run is still queued";
    EXPECT_TRUE(Top(0, 10, false).empty());
    EXPECT_EQ(Top(0, 10, true), (Places{{"Bo", RunState::Checking}}));
}

// The newest result removed while its run is being checked: the result
// stored after it gets an id of its own, so the late verdict proves nothing.
TEST_P(RunStore, AVerdictForARemovedResultNeverLandsOnANewOne) {
    Add(1, "Ann", 100);
    const std::int64_t cheat = Add(1, "Cheat", 9'999'999);
    ASSERT_EQ(Attach("Cheat"), AttachOutcome::Queued);
    const std::int64_t checking = TakeRunOf("Cheat");
    ASSERT_EQ(store_->Remove({cheat}), 1);

    const std::int64_t next = Add(1, "Next", 10'000'000);
    EXPECT_GT(next, cheat);
    ASSERT_EQ(Attach("Next"), AttachOutcome::Queued);
    runs_->Finish(checking, {true, "", 1});
    EXPECT_TRUE(Top(1, 10, false).empty());
    EXPECT_EQ(runs_->Run(cheat), std::nullopt);
    EXPECT_EQ(runs_->Run(next), "run of Next");
}

TEST_P(RunStore, TheDefaultTopIsTheBestProvedOfItsTypeAndAllMarksEveryOne) {
    struct Row {
        const char* name;
        int type;
        std::int64_t score;
        RunState state;
    };
    // Every unproved kind above the proved ones, and a proved one of another type.
    const Row rows[] = {
        {"Low", 0, 10, RunState::Verified},  {"Mid", 0, 20, RunState::Verified},
        {"High", 0, 30, RunState::Verified}, {"Other", 2, 99, RunState::Verified},
        {"Bad", 0, 500, RunState::Rejected}, {"Busy", 0, 600, RunState::Checking},
        {"NoRun", 0, 700, RunState::None},   {"Waits", 0, 800, RunState::Queued},
        {"Tie", 0, 20, RunState::Verified},  // after Mid: stored later
    };
    for (const Row& r : rows) {
        Add(r.type, r.name, r.score);
        if (r.state == RunState::None || r.state == RunState::Queued) continue;
        ASSERT_EQ(Attach(r.name), AttachOutcome::Queued);
        const std::int64_t id = TakeRunOf(r.name);
        if (r.state != RunState::Checking) runs_->Finish(id, {r.state == RunState::Verified, "", 1});
    }
    ASSERT_EQ(Attach("Waits"), AttachOutcome::Queued);

    EXPECT_EQ(Top(0, 100, false), (Places{{"High", RunState::Verified},
                                          {"Mid", RunState::Verified},
                                          {"Tie", RunState::Verified},
                                          {"Low", RunState::Verified}}));
    EXPECT_EQ(Top(0, 2, false), (Places{{"High", RunState::Verified}, {"Mid", RunState::Verified}}));
    EXPECT_EQ(Top(2, 100, false), (Places{{"Other", RunState::Verified}}));
    EXPECT_EQ(Top(0, 100, true), (Places{{"Waits", RunState::Queued},
                                         {"NoRun", RunState::None},
                                         {"Busy", RunState::Checking},
                                         {"Bad", RunState::Rejected},
                                         {"High", RunState::Verified},
                                         {"Mid", RunState::Verified},
                                         {"Tie", RunState::Verified},
                                         {"Low", RunState::Verified}}));
    const std::vector<ScoreEntry> shown = runs_->Top(0, 1, false);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (ScoreEntry{"High", "", 30, shown[0].id, shown[0].storedAt, RunState::Verified}));
    EXPECT_GT(shown[0].storedAt, 1'700'000'000);
}

// Each sender has a few runs waiting at most and a quota of kept bytes;
// the senders take turns, whoever sent more.
TEST_P(RunStore, SendersTakeTurnsWithinTheirOwnCapAndQuota) {
    runs_ = OpenRunQueue(db_->Address(), {8, 2, 25});  // "run of A1": 9 bytes
    for (const char* name : {"A1", "A2", "A3", "A4", "B1"}) Add(0, name, 100);
    const auto send = [&](const char* name, const std::string& sender) {
        return runs_->AttachNow(std::string("p-") + name, std::string("run of ") + name, sender);
    };
    ASSERT_EQ(send("A1", kSourceA), AttachOutcome::Queued);
    ASSERT_EQ(send("A2", kSourceA), AttachOutcome::Queued);
    EXPECT_EQ(send("A3", kSourceA), AttachOutcome::SenderFull);
    ASSERT_EQ(send("B1", kSourceB), AttachOutcome::Queued);

    // A sent first and more; B's run is taken second all the same.
    const std::int64_t a1 = TakeRunOf("A1");
    const std::int64_t b1 = TakeRunOf("B1");
    runs_->Finish(a1, {true, "", 1});
    runs_->Finish(b1, {true, "", 1});
    // A keeps A1 (9 bytes) and A2 waits (9): A3's 9 more pass its 25.
    EXPECT_EQ(send("A3", kSourceA), AttachOutcome::OverQuota);
    const std::int64_t a2 = TakeRunOf("A2");
    runs_->Finish(a2, {false, "mismatch", 1});
    EXPECT_FALSE(runs_->Run(a2)) << "a rejected run's bytes are kept";
    EXPECT_EQ(runs_->Run(a1), "run of A1");
    EXPECT_EQ(send("A3", kSourceA), AttachOutcome::Queued);
    EXPECT_EQ(send("A2", kSourceA), AttachOutcome::Again) << "its hash outlives its bytes";
}

// A run of a simulation no checker here plays waits for its checker, and
// only so many do: they may wait long.
TEST_P(RunStore, RunsWaitForACheckerOfTheirSimulationAndOnlyAFewMay) {
    RunQueueLimits limits{8, 4, 1ll << 40};
    limits.awaitingChecker = 2;
    limits.awaitingPerSender = 1;
    runs_ = OpenRunQueue(db_->Address(), limits);
    const std::string ours(16, 'a'), theirs(16, 'b');
    const std::string checked = "," + ours + ",";
    const auto send = [&](const char* name, const std::string& simulation, const std::string& sender) {
        Add(0, name, 100);
        RunUpload upload;
        upload.p = std::string("p-") + name;
        upload.run = std::string("run of ") + name;
        upload.sender = sender;
        upload.simulation = simulation;
        upload.checked = checked;
        return runs_->AttachNow(upload);
    };
    const std::string kSourceC(32, 'c');
    struct Case {
        const char* name;
        const std::string& simulation;
        const std::string& sender;
        AttachOutcome outcome;
    };
    const Case cases[] = {
        {"Ours", ours, kSourceA, AttachOutcome::Queued},
        {"OursToo", ours, kSourceA, AttachOutcome::Queued},
        {"Theirs", theirs, kSourceA, AttachOutcome::Queued},
        {"TheirsAgain", theirs, kSourceA, AttachOutcome::AwaitingFull},  // one a sender
        {"None", "", kSourceB, AttachOutcome::Queued},
        {"TheirsFromC", theirs, kSourceC, AttachOutcome::AwaitingFull},  // two in all
        {"OursFromC", ours, kSourceC, AttachOutcome::Queued},
    };
    for (const Case& c : cases) EXPECT_EQ(send(c.name, c.simulation, c.sender), c.outcome) << c.name;

    std::vector<std::string> taken;
    while (const std::optional<RunJob> job = runs_->Take(checked)) taken.push_back(job->run);
    EXPECT_EQ(taken, (std::vector<std::string>{"run of Ours", "run of OursFromC", "run of OursToo"}));
    for (const ScoreEntry& e : runs_->Top(0, kTopCount, true)) {
        if (e.name != "Theirs") continue;
        EXPECT_EQ(e.simulation, theirs);
        EXPECT_EQ(e.run, RunState::Queued);
    }
    // Its checker came.
    const std::optional<RunJob> theirsJob = runs_->Take("," + ours + "," + theirs + ",");
    ASSERT_TRUE(theirsJob);
    EXPECT_EQ(theirsJob->run, "run of Theirs");
    EXPECT_FALSE(runs_->Take("," + ours + "," + theirs + ","));
}

TEST(RunQueue, IsCheckedFindsOnlyWholeNames) {
    EXPECT_TRUE(IsChecked(",ab,cd,", "cd"));
    EXPECT_TRUE(IsChecked(kEverySimulation, "anything"));
    EXPECT_FALSE(IsChecked(",abc,", "bc"));
    EXPECT_FALSE(IsChecked(",abc,", "ab"));
    EXPECT_FALSE(IsChecked(",", ""));
    EXPECT_FALSE(IsChecked(",ab,", ""));
}

// A commit that ends after the deadline has been answered 503: the game's
// retry with the same p and run is taken as the same, with no second run.
TEST_P(RunStore, ARunStoredAfterItsDeadlineIsTakenOnceOnTheRetry) {
    Add(0, "Late", 100);
    const RunUpload upload{"p-Late", "run of Late", kSourceA, {}};
    EXPECT_THROW(runs_->Attach(upload, std::chrono::steady_clock::now() - std::chrono::milliseconds(1)),
                 StoreUnavailable);
    EXPECT_FALSE(runs_->Take()) << "stored past its deadline";
    // The commit that ended late, then the retry.
    ASSERT_EQ(runs_->Attach(upload, std::chrono::steady_clock::now() + std::chrono::seconds(2)),
              AttachOutcome::Queued);
    EXPECT_EQ(runs_->Attach(upload, std::chrono::steady_clock::now() + std::chrono::seconds(2)),
              AttachOutcome::Again);
    EXPECT_EQ(runs_->AttachNow("p-Late", "another run", kSourceA), AttachOutcome::HasRun);
    TakeRunOf("Late");
    EXPECT_FALSE(runs_->Take());
    EXPECT_EQ(Top(0, 10, true), (Places{{"Late", RunState::Checking}}));
}

// An attempt is stamped once at its start and once at its end, and gives
// one result its run; the stamps reach the checker with the run.
TEST_P(RunStore, AnAttemptIsStampedOnceAndBoundOnce) {
    constexpr std::int64_t t = 1'800'000'000'000;
    EXPECT_EQ(runs_->EndAttempt("a1", t), AttemptEnd::NeverStarted);
    EXPECT_TRUE(runs_->StartAttempt("a1", t));
    EXPECT_FALSE(runs_->StartAttempt("a1", t + 500)) << "a second start";
    EXPECT_EQ(runs_->EndAttempt("a1", t + 60'000), AttemptEnd::Ended);
    EXPECT_EQ(runs_->EndAttempt("a1", t + 90'000), AttemptEnd::Again);

    Add(0, "Ann", 100);
    Add(0, "Copy", 200);
    Add(0, "Off", 50);
    Add(0, "Off2", 40);
    ASSERT_EQ(runs_->AttachNow("p-Ann", "run of Ann", kSourceA, "a1"), AttachOutcome::Queued);
    EXPECT_EQ(runs_->AttachNow("p-Ann", "run of Ann", kSourceA, "a1"), AttachOutcome::Again);
    EXPECT_EQ(runs_->AttachNow("p-Copy", "run of Ann", kSourceB, "a1"), AttachOutcome::AttemptUsed);
    EXPECT_EQ(runs_->AttachNow("p-Copy", "run of Copy", kSourceB, "a1"), AttachOutcome::AttemptUsed);
    // Runs without an attempt share no binding.
    ASSERT_EQ(runs_->AttachNow("p-Off", "run of Off"), AttachOutcome::Queued);
    ASSERT_EQ(runs_->AttachNow("p-Off2", "run of Off2"), AttachOutcome::Queued);

    const std::optional<RunJob> ann = runs_->Take();
    ASSERT_TRUE(ann);
    EXPECT_EQ(ann->run, "run of Ann");
    EXPECT_EQ(ann->stamps.started, t);
    EXPECT_EQ(ann->stamps.ended, t + 60'000);
    const std::optional<RunJob> off = runs_->Take();
    ASSERT_TRUE(off);
    EXPECT_FALSE(off->stamps.started || off->stamps.ended);
    runs_->Finish(ann->rowId, {true, "", 1});
    runs_->Finish(off->rowId, {true, "", 1, true});
    EXPECT_EQ(Top(0, 10, false), (Places{{"Ann", RunState::Verified}}));
    EXPECT_EQ(Top(0, 10, true), (Places{{"Copy", RunState::None},
                                        {"Ann", RunState::Verified},
                                        {"Off", RunState::Offline},
                                        {"Off2", RunState::Queued}}));
    EXPECT_EQ(runs_->Run(off->rowId), "run of Off") << "a run proved offline keeps its bytes";

    // A moderator removes Ann's result: its attempt stays spent.
    ASSERT_EQ(store_->Remove({ann->rowId}), 1);
    EXPECT_EQ(runs_->AttachNow("p-Copy", "run of Ann", kSourceB, "a1"), AttachOutcome::AttemptUsed);
}

// A run sent before its game's end arrived waits for it.
TEST_P(RunStore, ARunWaitsForItsAttemptsEnd) {
    constexpr std::int64_t t = 1'800'000'000'000;
    ASSERT_TRUE(runs_->StartAttempt("a1", t));
    Add(0, "Ann", 100);
    ASSERT_EQ(runs_->AttachNow("p-Ann", "run of Ann", kSourceA, "a1"), AttachOutcome::Queued);
    EXPECT_FALSE(runs_->Take()) << "taken before its end arrived";
    ASSERT_EQ(runs_->EndAttempt("a1", t + 1000), AttemptEnd::Ended);
    const std::optional<RunJob> job = runs_->Take();
    ASSERT_TRUE(job);
    EXPECT_EQ(job->stamps.ended, t + 1000);
}

// Stamps go a day after their start unless a waiting run needs them; a
// flood of starts never fills the disk.
TEST_P(RunStore, OldStampsGoUnlessARunWaitsForThem) {
    constexpr std::int64_t t = 1'800'000'000'000;
    const std::int64_t dayLater = t + kAttemptKeptMilliseconds + 1;
    for (const char* id : {"old", "waits", "checked", "recent"}) {
        ASSERT_TRUE(runs_->StartAttempt(id, std::string(id) == "recent" ? dayLater - 1000 : t)) << id;
        runs_->EndAttempt(id, t + 1000);
    }
    Add(0, "Waits", 100);
    Add(0, "Checked", 100);
    ASSERT_EQ(runs_->AttachNow("p-Checked", "run of Checked", kSourceA, "checked"), AttachOutcome::Queued);
    runs_->Finish(TakeRunOf("Checked"), {true, "", 1});
    ASSERT_EQ(runs_->AttachNow("p-Waits", "run of Waits", kSourceA, "waits"), AttachOutcome::Queued);

    EXPECT_TRUE(runs_->StartAttempt("new", dayLater));
    EXPECT_EQ(runs_->EndAttempt("old", dayLater), AttemptEnd::NeverStarted);
    EXPECT_EQ(runs_->EndAttempt("checked", dayLater), AttemptEnd::NeverStarted);
    EXPECT_EQ(runs_->EndAttempt("recent", dayLater), AttemptEnd::Again);
    const std::optional<RunJob> waits = runs_->Take();
    ASSERT_TRUE(waits);
    EXPECT_EQ(waits->stamps.started, t);
    // The binding outlives the stamps: the checked run's attempt is spent.
    Add(0, "Late", 100);
    EXPECT_EQ(runs_->AttachNow("p-Late", "run of Late", kSourceA, "checked"), AttachOutcome::AttemptUsed);
}

INSTANTIATE_TEST_SUITE_P(Backends, RunStore, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& tc) { return std::string(test::BackendName(tc.param)); });

}  // namespace
}  // namespace gw::scores
