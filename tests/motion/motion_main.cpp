// Prints the motion figures, one a line, to compare two builds of the game.
#include <cstdio>

#include "tests/motion/motion_figures.h"

int main() {
    for (const auto& figures : {gw::test::ActorMotion(), gw::test::LevelMotion()})
        for (const auto& f : figures) std::printf("%-58s %.17g\n", f.name.c_str(), f.value);
    return 0;
}
