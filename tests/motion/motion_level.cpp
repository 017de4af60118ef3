/*
 * Generates levels for three level numbers and two types, and records their time, monster spacing
 * and the outcome of a minute's walk. Each of the six combinations gets a fresh world built with
 * the same number, so none inherits state from the one before. The spacing is measured before the
 * walk starts.
 */
#include <algorithm>
#include <string>

#include "actors/rules.h"
#include "tests/game/level_world.h"
#include "tests/motion/motion_figures.h"

namespace gw::test {

std::vector<MotionFigure> LevelMotion() {
    std::vector<MotionFigure> out;
    for (const int level : {1, 10, 30}) {
        for (const int type : {1, 3}) {
            const std::string at = "level " + std::to_string(level) + ", type " + std::to_string(type);
            out.push_back({"level time (s), " + at, static_cast<double>(LevelTime(type, level))});
            LevelWorld world(2024);
            world.StartGame(type, level);
            TGame& g = world.Game();
            out.push_back({"time left at the start (s), " + at, static_cast<double>(g.State().TimeLeft)});
            std::vector<double> xs;
            for (const auto& m : g.Actors().Monsters) xs.push_back(static_cast<double>(m->X));
            // Sorted by x, neighbours in the vector are neighbours in the level and the gaps
            // cannot be negative.
            std::sort(xs.begin(), xs.end());
            double low = 1e300, high = 0;
            for (std::size_t i = 1; i < xs.size(); ++i) {
                low = std::min(low, xs[i] - xs[i - 1]);
                high = std::max(high, xs[i] - xs[i - 1]);
            }
            out.push_back({"monsters, " + at, static_cast<double>(xs.size())});
            // With fewer than two monsters there is no gap: the mean would divide by zero and low
            // would still be 1e300.
            if (xs.size() > 1) {
                // The gaps add up to last minus first. Twelve monsters spanning 523.5 units have
                // 11 gaps, so the mean is about 47.59.
                out.push_back(
                    {"monster spacing, mean, " + at, (xs.back() - xs.front()) / double(xs.size() - 1)});
                out.push_back({"monster spacing, least, " + at, low});
                out.push_back({"monster spacing, most, " + at, high});
            }
            // A minute of the hero walking right through it.
            world.Hold(kKeyRight);
            // 75 steps make one second, so this is 4500 steps.
            world.Steps(75 * 60);
            out.push_back({"after a minute walking: score, " + at, static_cast<double>(g.Score())});
            out.push_back(
                {"after a minute walking: time left (s), " + at, static_cast<double>(g.State().TimeLeft)});
        }
    }
    return out;
}

}  // namespace gw::test
