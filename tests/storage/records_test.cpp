/*
 * Tests the record tables in memory: making the defaults, finding the place a score earns,
 * entering a result and clearing a table. Tables are plain values, so a test changes its own copy
 * of the defaults. Places count from 1 while array indexes count from 0. Finding a place and
 * entering a result are separate calls, joined by the place number.
 */
#include "storage/records.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace gw {
namespace {

std::vector<std::int32_t> Scores(const TRecordTable& t) {
    std::vector<std::int32_t> s;
    for (const auto& e : t) s.push_back(e.Score);
    return s;
}

TEST(Records, DefaultTablesHoldTheirNumberedNameAndFallingScores) {
    const TRecords r = DefaultRecords();
    for (int t = 1; t <= 3; ++t) {
        for (int place = 1; place <= 10; ++place) {
            const TRecordEntry& e = r[t - 1][place - 1];
            EXPECT_EQ(e.Name.Text(), "Anonymous" + std::to_string(t));
            EXPECT_EQ(e.Score, (11 - place) * 300);
            EXPECT_EQ(e.Padding, 0);
        }
    }
}

struct PlaceCase {
    std::int32_t score;
    // Empty when the score beats no entry, not even the tenth.
    std::optional<int> place;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << "score " << c.score;
}

class FindPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(FindPlace, BestPlaceWhoseScoreIsBeaten) {
    EXPECT_EQ(PlaceInTable(DefaultRecords()[0], GetParam().score), GetParam().place);
}

// A place is earned by a strictly higher score: 300 ties with the tenth entry and gets nothing,
// 301 takes place 10, and 3000 ties with the first and falls to second.
INSTANTIATE_TEST_SUITE_P(DefaultTable, FindPlace,
                         ::testing::Values(PlaceCase{300, std::nullopt}, PlaceCase{301, 10},
                                           PlaceCase{2700, 3},  // below the existing 2700
                                           PlaceCase{2701, 2}, PlaceCase{3000, 2}, PlaceCase{3001, 1},
                                           PlaceCase{0, std::nullopt}, PlaceCase{INT_MIN, std::nullopt},
                                           PlaceCase{INT_MAX, 1}));

TEST(Records, NegativeScoresCompareSigned) {
    TRecordTable t = DefaultRecords()[0];
    // Compared as unsigned, -99 would be 4294967197 and take place 1 instead of 10.
    t[9].Score = -100;
    EXPECT_EQ(PlaceInTable(t, -99), 10);
    EXPECT_EQ(PlaceInTable(t, -100), std::nullopt);
}

TEST(Records, EnteringAtTheTopMovesEveryEntryDownAndDropsTheLast) {
    TRecordTable t = DefaultRecords()[0];
    t[4].Padding = 0x77;  // carried with its entry
    EnterIntoTable(t, 1, "Winner", 3001);
    EXPECT_EQ(Scores(t),
              (std::vector<std::int32_t>{3001, 3000, 2700, 2400, 2100, 1800, 1500, 1200, 900, 600}));
    EXPECT_EQ(t[0].Name.Text(), "Winner");
    EXPECT_EQ(t[1].Name.Text(), "Anonymous1");
    EXPECT_EQ(t[5].Padding, 0x77);
    // Index 4 now holds the entry that was at index 3, whose padding was 0.
    EXPECT_EQ(t[4].Padding, 0);
}

TEST(Records, EnteringInTheMiddleMovesOnlyTheEntriesBelow) {
    TRecordTable t = DefaultRecords()[0];
    // The old 2400 moves to place 4 and the old 300 falls off the end; the two places above stay.
    EnterIntoTable(t, 3, "Mid", 2700);
    EXPECT_EQ(Scores(t),
              (std::vector<std::int32_t>{3000, 2700, 2700, 2400, 2100, 1800, 1500, 1200, 900, 600}));
    EXPECT_EQ(t[2].Name.Text(), "Mid");
    EXPECT_EQ(t[3].Name.Text(), "Anonymous1");
}

TEST(Records, EnteringAtTenOverwritesWithoutMoving) {
    const TRecordTable before = DefaultRecords()[0];
    TRecordTable t = before;
    EnterIntoTable(t, 10, "Last", 301);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(t[i], before[i]) << "place " << i + 1;
    EXPECT_EQ(t[9].Name.Text(), "Last");
    EXPECT_EQ(t[9].Score, 301);
}

TEST(Records, LongNameIsCutAtTenCharacters) {
    TRecordTable t = DefaultRecords()[0];
    EnterIntoTable(t, 1, "ABCDEFGHIJKLMN", 5000);
    EXPECT_EQ(t[0].Name.Text(), "ABCDEFGHIJ");
}

TEST(Records, PlaceOutsideTheTableChangesNothing) {
    const TRecordTable before = DefaultRecords()[0];
    for (int place : {0, 11, -1}) {
        TRecordTable t = before;
        EnterIntoTable(t, place, "X", 9999);
        EXPECT_EQ(t, before) << "place " << place;
    }
}

TEST(Records, ClearingWritesAnonymousAndLeavesTheTenthNameByte) {
    TRecordTable t = DefaultRecords()[1];
    // The name has exactly ten characters, so its Z fills the last name byte. Entering it at place
    // 1 pushes down default entries, whose last name byte is the digit 2.
    EnterIntoTable(t, 1, "SomebodyXZ", 99999);
    ClearTable(t);
    for (int place = 1; place <= 10; ++place) {
        EXPECT_EQ(t[place - 1].Name.Text(), "Anonymous");
        // The 99999 entered above has to be back at 3000.
        EXPECT_EQ(t[place - 1].Score, 3300 - 300 * place);
        EXPECT_EQ(t[place - 1].Name.Chars[9], place == 1 ? 'Z' : '2') << "place " << place;
    }
}

}  // namespace
}  // namespace gw
