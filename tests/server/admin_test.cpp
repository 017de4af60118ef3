// The operator's commands, run as the operator runs them, on a database the
// server has open; and a key file others can read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "server/score_store.h"
#include "tests/server/fresh_database.h"
#include "tests/server/temp_dir.h"

namespace gw::scores {
namespace {

using test::Backend;

struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The server binary with `args` (simple words, no quotes needed).
Ran RunServerBinary(const test::TempDir& dir, const std::string& args) {
    const std::string out = dir.File("out"), err = dir.File("err");
    // A server that should have refused to start is stopped all the same.
    const std::string command =
        std::string("timeout 10 '") + GW_SCORES_BINARY + "' " + args + " >" + out + " 2>" + err;
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

std::size_t Lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

const std::string kSourceA(32, 'a');
const std::string kSourceB(32, 'b');

class Admin : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        db_ = std::make_unique<test::FreshDatabase>(GetParam());
        if (!db_->Available()) GTEST_SKIP() << test::kNoPostgres;
        store_ = OpenStore(db_->Address());
        ASSERT_EQ(store_->Add({0, "Ann", 1500, "p1", "Wales"}, kSourceA), AddOutcome::Stored);
        ASSERT_EQ(store_->Add({1, "Bo", 900, "p2", "Peru"}, kSourceB), AddOutcome::Stored);
        ASSERT_EQ(store_->Add({0, "Cheat", 9999999, "p3", ""}, kSourceA), AddOutcome::Stored);
    }
    Ran Run(const std::string& command) { return RunServerBinary(dir_, command + " --db " + db_->Address()); }

    test::TempDir dir_;
    std::unique_ptr<test::FreshDatabase> db_;
    std::unique_ptr<ScoreStore> store_;
};

TEST_P(Admin, ListShowsEveryRowWithItsTimeAndSource) {
    const Ran all = Run("list");
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(Lines(all.out), 4u) << all.out;  // a heading and three rows
    EXPECT_EQ(all.out.find("id\ttype\tscore\tname\tcountry\tstored\tsource\n"), 0u) << all.out;
    // Best first within a type, as on the page.
    EXPECT_LT(all.out.find("\t0\t9999999\tCheat\t\t"), all.out.find("\t0\t1500\tAnn\tWales\t")) << all.out;
    EXPECT_NE(all.out.find("Z\t" + kSourceA), std::string::npos) << all.out;
    EXPECT_NE(all.out.find("\t1\t900\tBo\tPeru\t"), std::string::npos) << all.out;

    const Ran one = Run("list --type 0 --limit 1");
    EXPECT_EQ(Lines(one.out), 2u) << one.out;
    EXPECT_NE(one.out.find("Cheat"), std::string::npos) << one.out;
}

TEST_P(Admin, RemoveTakesRowsByIdAndRemoveSourceEveryRowOfOneSender) {
    const std::vector<StoredRow> rows = store_->List(1, 10);
    ASSERT_EQ(rows.size(), 1u);
    const Ran removed = Run("remove " + std::to_string(rows[0].id) + " 999999");
    ASSERT_EQ(removed.status, 0) << removed.err;
    EXPECT_EQ(removed.out, "removed 1 of 2\n");
    EXPECT_TRUE(store_->Top(1, kTopCount)->empty());

    const Ran bySource = Run("remove-source " + kSourceA);
    ASSERT_EQ(bySource.status, 0) << bySource.err;
    EXPECT_EQ(bySource.out, "removed 2\n");
    EXPECT_TRUE(store_->Top(0, kTopCount)->empty());
    // The server's own store goes on working on the same database.
    EXPECT_EQ(store_->Add({0, "Di", 5, "p4", ""}, kSourceB), AddOutcome::Stored);
}

TEST_P(Admin, BadCommandLinesChangeNothing) {
    for (const char* command : {"remove", "remove abc", "remove-source", "remove-source xyz", "list --type 3",
                                "list --limit 0", "list --verbose",
                                "remove-source "
                                "''"}) {
        const Ran ran = Run(command);
        EXPECT_EQ(ran.status, 2) << command << ": " << ran.err;
        EXPECT_FALSE(ran.err.empty()) << command;
    }
    EXPECT_EQ(store_->List(std::nullopt, 10).size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Backends, Admin, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& tc) { return std::string(test::BackendName(tc.param)); });

TEST(AdminCommands, AMissingDatabaseFileIsNotMadeAfresh) {
    const test::TempDir dir;
    const Ran ran = RunServerBinary(dir, "list --db " + dir.File("typo.db"));
    EXPECT_EQ(ran.status, 1);
    EXPECT_NE(ran.err.find("no database at"), std::string::npos) << ran.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("typo.db")));
}

TEST(AdminCommands, APasswordInTheAddressIsNotShown) {
    const test::TempDir dir;
    // Refused at once, unreachable, and one the database's library quotes back whole.
    for (const char* address : {"'postgresql://scores:hunter2@127.0.0.1:1/scores?connect_timeout=2'",
                                "'postgresql://scores:hunter2@127.0.0.1:1/scores?sslmode=bogus'",
                                "'postgresql://scores:hunter2@[::1/x'",
                                "'postgresql://127.0.0.1:1/scores?user=scores&password=hunter2&bogus=1'"}) {
        for (const std::string& command :
             {std::string("list --db ") + address, std::string("--listen 127.0.0.1:0 --db ") + address}) {
            const Ran ran = RunServerBinary(dir, command);
            EXPECT_EQ(ran.status, 1) << command;
            EXPECT_FALSE(ran.err.empty()) << command;
            EXPECT_EQ(ran.err.find("hunter2"), std::string::npos) << ran.err;
        }
    }
}

TEST(KeyFile, OneOthersCanReadIsRefusedWithOneLine) {
    const test::TempDir dir;
    const std::string key = test::WriteSecretFile(dir);
    for (const mode_t mode : {0640, 0604, 0644}) {
        chmod(key.c_str(), mode);
        const Ran ran = RunServerBinary(
            dir, "--listen 127.0.0.1:0 --db " + dir.File("scores.db") + " --secret-file " + key);
        EXPECT_EQ(ran.status, 1) << std::oct << mode;
        EXPECT_EQ(Lines(ran.err), 1u) << ran.err;
        EXPECT_NE(ran.err.find("others than its owner can read it"), std::string::npos) << ran.err;
        EXPECT_TRUE(ran.out.empty()) << ran.out;  // it never started listening
    }
}

TEST(RedactedAddress, HidesPasswordsAndNothingElse) {
    const std::pair<const char*, const char*> cases[] = {
        {"postgresql://scores:hunter2@db.example/scores", "postgresql://scores:***@db.example/scores"},
        {"postgres://u:p%40ss@h:5432/d?sslmode=require", "postgres://u:***@h:5432/d?sslmode=require"},
        {"postgresql://db/scores?user=u&password=hunter2&sslmode=require",
         "postgresql://db/scores?user=u&password=***&sslmode=require"},
        {"postgresql://scores@db/scores", "postgresql://scores@db/scores"},
        {"postgresql:///scores?host=/run/postgresql", "postgresql:///scores?host=/run/postgresql"},
        {"/var/lib/gravewake-scores/scores.db", "/var/lib/gravewake-scores/scores.db"},
    };
    for (const auto& [address, shown] : cases) EXPECT_EQ(RedactedAddress(address), shown);
}

}  // namespace
}  // namespace gw::scores
