// The motion figures hold the values the game had when it computed in
// 80-bit reals: double precision may move them by rounding only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "tests/motion/motion_figures.h"

namespace gw::test {
namespace {

// As the 80-bit build printed them (tests/motion/motion_figures).
const std::map<std::string, double> k80BitFigures = {
    {"hero walk, first frame (units)", 0.19999999999999929},
    {"hero walk, frames to the centre", 50},
    {"hero walk, x at the centre", 1.8194267707022371e-17},
    {"level scroll, per frame (units)", 0.20000000298023224},
    {"level scroll, frames to the end", 3040},
    {"level scroll, far platform x at the end", 399.99999105930328},
    {"hero jump, apex y", -1.8200000000000001},
    {"hero jump, rising frames", 29},
    {"hero jump, frames to land", 59},
    {"hero jump, sum of y over the jump", -244.07999999999998},
    {"stake, x after 10 frames", 6.2999999999999998},
    {"stake, y in flight", -7.7000000000000002},
    {"stake, frames in flight", 71},
    {"stake, x where it ends", 36.799999999999997},
    {"witch, x after 10 s", -3.778},
    {"witch, y after 10 s", -3.1637608541853841},
    {"witch, lowest y", -5.1615633266398708},
    {"witch, highest y", 0.99957360304150511},
    {"witch, sum of y over 10 s", -916.69736842764951},
    {"witch, flight phase after 10 s", 5.2000000000000002},
    {"level time (s), level 1, type 1", 180},
    {"time left at the start (s), level 1, type 1", 180},
    {"monsters, level 1, type 1", 12},
    {"monster spacing, mean, level 1, type 1", 47.590909090909093},
    {"monster spacing, least, level 1, type 1", 46.499999999999972},
    {"monster spacing, most, level 1, type 1", 49.5},
    {"after a minute walking: score, level 1, type 1", 610},
    {"after a minute walking: time left (s), level 1, type 1", 174.88128},
    {"level time (s), level 1, type 3", 140},
    {"time left at the start (s), level 1, type 3", 140},
    {"monsters, level 1, type 3", 33},
    {"monster spacing, mean, level 1, type 3", 17.5625},
    {"monster spacing, least, level 1, type 3", 14.999999999999998},
    {"monster spacing, most, level 1, type 3", 19.5},
    {"after a minute walking: score, level 1, type 3", 0},
    {"after a minute walking: time left (s), level 1, type 3", 133.89485999999999},
    {"level time (s), level 10, type 1", 153},
    {"time left at the start (s), level 10, type 1", 153},
    {"monsters, level 10, type 1", 84},
    {"monster spacing, mean, level 10, type 1", 6.8072289156626509},
    {"monster spacing, least, level 10, type 1", 4.5},
    {"monster spacing, most, level 10, type 1", 9},
    {"after a minute walking: score, level 10, type 1", 480},
    {"after a minute walking: time left (s), level 10, type 1", 148.32117},
    {"level time (s), level 10, type 3", 113},
    {"time left at the start (s), level 10, type 3", 113},
    {"monsters, level 10, type 3", 155},
    {"monster spacing, mean, level 10, type 3", 3.6915584415584415},
    {"monster spacing, least, level 10, type 3", 1.5},
    {"monster spacing, most, level 10, type 3", 6},
    {"after a minute walking: score, level 10, type 3", 0},
    {"after a minute walking: time left (s), level 10, type 3", 110.52061999999999},
    {"level time (s), level 30, type 1", 151},
    {"time left at the start (s), level 30, type 1", 151},
    {"monsters, level 30, type 1", 154},
    {"monster spacing, mean, level 30, type 1", 3.6830065359477122},
    {"monster spacing, least, level 30, type 1", 1.5},
    {"monster spacing, most, level 30, type 1", 6},
    {"after a minute walking: score, level 30, type 1", 400},
    {"after a minute walking: time left (s), level 30, type 1", 147.24093999999999},
    {"level time (s), level 30, type 3", 111},
    {"time left at the start (s), level 30, type 3", 111},
    {"monsters, level 30, type 3", 207},
    {"monster spacing, mean, level 30, type 3", 2.7597087378640777},
    {"monster spacing, least, level 30, type 3", 0.5},
    {"monster spacing, most, level 30, type 3", 5},
    {"after a minute walking: score, level 30, type 3", 0},
    {"after a minute walking: time left (s), level 30, type 3", 106.29451},
};

// Matches figures to the table by name, in both directions: the lookup catches a figure that the
// table lacks, and the final count catches a table entry that no figure produced. A new, renamed
// or dropped figure therefore needs the same change in the table. The names include the level and
// type, which keeps the 48 level figures apart from one another.
TEST(Motion, EveryFigureWithinOnePartInABillionOfThe80BitGame) {
    // Counts the figures compared, for the check against the table's size at the end.
    std::size_t seen = 0;
    // Both vectors are built before the first comparison and live in the braced list until the
    // loop ends, so the references into them stay valid.
    for (const auto& figures : {ActorMotion(), LevelMotion()}) {
        for (const MotionFigure& f : figures) {
            // The table is a const map, so it is searched with find; operator[] would not compile,
            // as it may insert a missing key.
            const auto before = k80BitFigures.find(f.name);
            // This has to stop the test, because the lines below dereference the iterator. The
            // name is printed to show which figure has no entry.
            ASSERT_NE(before, k80BitFigures.end()) << f.name;
            // Relative, and absolute for figures near zero (a position at the centre).
            const double scale = std::max(1.0, std::fabs(before->second));
            // A mismatch here lets the loop go on, so one run lists the figures that moved. For
            // the witch's sum of about -916.7 the allowance is about 9.2e-7; for the x at the
            // centre, about 1.8e-17, it is the flat 1e-9. Frame counts are held exactly in effect:
            // 3040 may differ by 3.04e-6, far less than one frame.
            EXPECT_NEAR(f.value, before->second, 1e-9 * scale) << f.name;
            // Counted even when the value was off, so a moved value does not also upset the count
            // below.
            ++seen;
        }
    }
    // The table holds 68 entries: 20 from the single actors and 8 for each of the six level and
    // type pairs. A figure pushed twice under one name would pass the lookup but make this count
    // too high.
    EXPECT_EQ(seen, k80BitFigures.size());
}

}  // namespace
}  // namespace gw::test
