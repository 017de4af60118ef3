// A run download is read from the store a part at a time while the client
// takes it, on both backends: it arrives whole, says its length first, and
// ends short (never with wrong bytes) when the run goes meanwhile.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "online/protocol.h"
#include "server/run_queue.h"
#include "server/score_store.h"
#include "tests/server/fresh_database.h"
#include "tests/server/running_server.h"

namespace gw::scores {
namespace {

using test::Backend;

// Larger than several of the parts a download is read in, and not a whole
// number of them.
std::string LargeRun() {
    std::string run(300'017, '\0');
    std::uint32_t x = 2463534242u;
    for (char& c : run) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = static_cast<char>(x);
    }
    return run;
}

// The store's runs, whose bytes go after the first part was read: as when
// a run is rejected, or its row removed, during a download.
class GoingRuns final : public RunQueue {
public:
    explicit GoingRuns(RunQueue& inner) : inner_(inner) {}
    AttachOutcome Attach(const RunUpload& upload, std::chrono::steady_clock::time_point deadline) override {
        return inner_.Attach(upload, deadline);
    }
    std::optional<RunJob> Take(std::string_view simulations) override { return inner_.Take(simulations); }
    bool StartAttempt(const std::string& id, std::int64_t now) override {
        return inner_.StartAttempt(id, now);
    }
    AttemptEnd EndAttempt(const std::string& id, std::int64_t now) override {
        return inner_.EndAttempt(id, now);
    }
    void Finish(std::int64_t rowId, const RunVerdict& verdict) override { inner_.Finish(rowId, verdict); }
    std::optional<std::int64_t> RunSize(std::int64_t rowId) override { return inner_.RunSize(rowId); }
    std::optional<std::string> RunPart(std::int64_t rowId, std::int64_t offset, std::int64_t count) override {
        if (offset > 0) return std::nullopt;
        return inner_.RunPart(rowId, offset, count);
    }
    std::vector<ScoreEntry> Top(int type, int count, bool all) override {
        return inner_.Top(type, count, all);
    }

private:
    RunQueue& inner_;
};

class RunDownload : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        db_ = std::make_unique<test::FreshDatabase>(GetParam());
        if (!db_->Available()) GTEST_SKIP() << test::kNoPostgres;
        store_ = OpenStore(db_->Address());
        runs_ = OpenRunQueue(db_->Address(), {});
        ASSERT_EQ(store_->Add({1, "Ann", 5000, "p-ann", ""}), AddOutcome::Stored);
        ASSERT_EQ(runs_->AttachNow("p-ann", run_), AttachOutcome::Queued);
        row_ = store_->List(1, 10).at(0).id;
    }

    std::unique_ptr<test::RunningServer> Serve(RunQueue& runs) {
        return std::make_unique<test::RunningServer>(*store_, key_, RouteSettings{}, HttpLimits{},
                                                     "127.0.0.1", &runs);
    }

    const std::string run_ = LargeRun();
    Secret key_ = Secret::Random();
    std::unique_ptr<test::FreshDatabase> db_;
    std::unique_ptr<ScoreStore> store_;
    std::unique_ptr<RunQueue> runs_;
    std::int64_t row_ = 0;
};

TEST_P(RunDownload, ThePartsOfTheStoreAreTheRunsBytes) {
    struct Case {
        std::int64_t offset, count;
        std::optional<std::string> part;
    };
    const auto size = static_cast<std::int64_t>(run_.size());
    const Case cases[] = {
        {0, 10, run_.substr(0, 10)},
        {65'536, 65'536, run_.substr(65'536, 65'536)},
        {size - 5, 65'536, run_.substr(run_.size() - 5)},  // short only at its end
        {size, 10, std::string()},
        {size + 1, 10, std::nullopt},
        {-1, 10, std::nullopt},
    };
    EXPECT_EQ(runs_->RunSize(row_), size);
    for (const Case& c : cases)
        EXPECT_EQ(runs_->RunPart(row_, c.offset, c.count), c.part) << c.offset << "+" << c.count;
    EXPECT_EQ(runs_->Run(row_), run_);

    // A rejected run loses its bytes: there is nothing left to read.
    runs_->Finish(row_, {false, "rejected", 1});
    EXPECT_EQ(runs_->RunSize(row_), std::nullopt);
    EXPECT_EQ(runs_->RunPart(row_, 0, 10), std::nullopt);
}

TEST_P(RunDownload, ComesWholeWithItsLength) {
    const auto server = Serve(*runs_);
    httplib::Client client("127.0.0.1", server->Port());
    const auto got = client.Get(protocol::RunPath(row_));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->get_header_value("Content-Length"), std::to_string(run_.size()));
    EXPECT_EQ(got->get_header_value("Content-Type"), protocol::kRunMimeType);
    EXPECT_TRUE(got->body == run_) << "the run fetched differs from the run kept";

    const auto head = client.Head(protocol::RunPath(row_));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(run_.size()));
    EXPECT_TRUE(head->body.empty());
}

TEST_P(RunDownload, EndsShortWhenTheRunGoesMeanwhile) {
    GoingRuns going(*runs_);
    const auto server = Serve(going);
    httplib::Client client("127.0.0.1", server->Port());
    const auto got = client.Get(protocol::RunPath(row_));
    // The client was told the whole length: a short body is an error to it.
    EXPECT_TRUE(!got || got->body.size() < run_.size());
    if (got) {
        EXPECT_TRUE(run_.starts_with(got->body)) << "bytes that are not the run's were sent";
    }

    // The server goes on serving.
    const auto page = client.Get(protocol::WorldPagePath(1));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
}

INSTANTIATE_TEST_SUITE_P(Backends, RunDownload, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& tc) { return std::string(test::BackendName(tc.param)); });

}  // namespace
}  // namespace gw::scores
