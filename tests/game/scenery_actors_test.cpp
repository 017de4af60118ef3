/*
 * Checks where platforms and graves put their bounds and their pictures. A test sets X and Y by
 * hand after Init and then calls Place, since the sprite is read only after that. The expected
 * screen values follow one scale: 25 pixels a unit around (400, 300), with Y growing upward in the
 * world and downward on screen.
 */
#include <gtest/gtest.h>

#include "actors/grave.h"
#include "actors/platform.h"
#include "tests/game/level_world.h"

namespace gw::test {
namespace {

struct PlatformCase {
    std::uint8_t kind;
    double x, y;
    double left, right, bottom, top;
    float pictureX, pictureY;
};

class PlatformTest : public ::testing::TestWithParam<PlatformCase> {
protected:
    LevelWorld world;
};

TEST_P(PlatformTest, BoxAndPictureFollowTheKind) {
    const PlatformCase& c = GetParam();
    TPlatform platform;
    platform.Init(world.engine, c.kind, 1);
    platform.X = c.x;
    platform.Y = c.y;
    platform.Place();
    const TBox box = platform.Box();
    EXPECT_NEAR(box.Left, c.left, 1e-12);
    EXPECT_NEAR(box.Right, c.right, 1e-12);
    EXPECT_NEAR(box.Bottom, c.bottom, 1e-12);
    EXPECT_NEAR(box.Top, c.top, 1e-12);
    EXPECT_NEAR(platform.Sprite.ScreenX(), c.pictureX, 0.01);
    EXPECT_NEAR(platform.Sprite.ScreenY(), c.pictureY, 0.01);

    const std::int32_t oldMesh = platform.Sprite.Mesh;
    platform.Recreate(world.engine, 2);
    EXPECT_NE(platform.Sprite.Mesh, oldMesh);
    const TBox again = platform.Box();
    EXPECT_EQ(again.Left, box.Left);
    EXPECT_EQ(again.Right, box.Right);
    EXPECT_EQ(again.Top, box.Top);
    EXPECT_EQ(again.Bottom, box.Bottom);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlatformTest,
                         ::testing::Values(PlatformCase{1, 5, -4.5, 2.2, 7.8, -4.9, -4.1, 525, 442.5f},
                                           PlatformCase{2, 21, 2.5, 12, 30, 2.1, 2.9, 925, 337.5f}));

TEST(GraveTest, WideGraveIsCentredOnItsPosition) {
    LevelWorld world;
    TGrave grave;
    grave.Init(world.engine, 2, 1);
    grave.X = -7;
    grave.Y = -6;
    grave.Place();
    EXPECT_NEAR(grave.Sprite.ScreenX(), 225, 0.01);
    EXPECT_NEAR(grave.Sprite.ScreenY(), 450, 0.01);
    grave.Sprite.Show();
    world.engine.iRender();
    bool found = false;
    // The quad is known by its size, and its x is the left edge: half of 1055 left of the centre
    // at 225. The flag makes the test fail if no such quad was drawn.
    for (const QuadDraw& q : world.LastFrame())
        if (q.w == 1055 && q.h == 132) {
            found = true;
            EXPECT_NEAR(q.x, 225 - 527.5, 0.01);
        }
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace gw::test
