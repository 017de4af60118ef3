/*
 * Checks that names given with either slash resolve to paths under the game folder, and that names
 * pointing outside it, or at the folder itself, yield nothing.
 */
#include "platform/game_paths.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(GamePaths, MapsBothSeparatorsInsideTheGameFolder) {
    GamePaths paths("/games/gw");
    const std::pair<const char*, const char*> inside[] = {
        {"data\\Hero.dat", "/games/gw/data/Hero.dat"},
        {"sound/kol.wav", "/games/gw/sound/kol.wav"},
        {"data\\_fontw\\Lezvie KK.wid", "/games/gw/data/_fontw/Lezvie KK.wid"},
        {"data/./sprite.x", "/games/gw/data/sprite.x"},
        {"play.url", "/games/gw/play.url"},
    };
    for (auto [name, expected] : inside) {
        auto p = paths.Resolve(name);
        ASSERT_TRUE(p) << name;
        EXPECT_EQ(p->string(), expected);
    }
}

// Backslashes count as separators here too, so "\\etc\\passwd" is absolute. "data/.." stays within
// bounds but names the folder, not something inside it.
TEST(GamePaths, RefusesNamesThatLeaveTheFolder) {
    GamePaths paths("/games/gw");
    for (const char* name : {"", "/etc/passwd", "\\etc\\passwd", "..\\settings.dat", "data/../../x",
                             "C:\\x.dat", "data\\..", ".", "data/.."})
        EXPECT_FALSE(paths.Resolve(name)) << name;
}

}  // namespace
}  // namespace gw
