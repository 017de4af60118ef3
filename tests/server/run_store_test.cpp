// Runs kept beside their results, on both backends: a removed result takes
// its run with it, and the default page's proved results come straight from
// the store, however many unproved ones score higher.
#include <gtest/gtest.h>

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

INSTANTIATE_TEST_SUITE_P(Backends, RunStore, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& tc) { return std::string(test::BackendName(tc.param)); });

}  // namespace
}  // namespace gw::scores
