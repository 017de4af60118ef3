/*
 * Checks where sprites land on the 800 by 600 virtual screen, how game coordinates map to it, and
 * what a destroyed sprite gives back. The placement tests mostly write a picture into the data
 * folder, make and show a sprite from it, and compare the single quad of the next frame with the
 * expected pixels. Some also read the mesh's place in engine units, which are 8 pixels long, with
 * the origin at the screen's centre and y pointing up. The ownership tests compare the engine's
 * counts of live textures and meshes before and after.
 */
#include "sprites/mesh_sprite.h"
#include "sprites/virtual_screen.h"
#include "tests/sprites/sprite_fixture.h"

namespace gw::test {
namespace {

using SpritePlacement = SpriteTest;

// In engine units, not pixels; the mesh's place is the centre of its quad.
TVector3 Location(const Engine& engine, std::int32_t mesh) {
    TVector3 v;
    engine.iMeshLocation(mesh, &v);
    return v;
}

// The corner given is 0, 0, so the centre is at pixel 400, 300, which is the origin in engine
// units.
TEST_F(SpritePlacement, FullScreenFilePictureSitsAtTheEngineOrigin) {
    WriteData("full.png", MakePng(8, 6));
    TMeshSprite s = TMeshSprite::CreateFromFile(engine, "data\\full.png", 800, 600, 0, 0, 40, false);
    s.Show();
    const TVector3 v = Location(engine, s.Mesh);
    EXPECT_FLOAT_EQ(v.x, 0);
    EXPECT_FLOAT_EQ(v.y, 0);
    EXPECT_FLOAT_EQ(v.z, 1);
    ASSERT_EQ(Frame().size(), 1u);
    // Frame has just rendered, so this reads the same frame without drawing another.
    const QuadDraw& q = devices.render->lastFrame[0];
    EXPECT_FLOAT_EQ(q.x, 0);
    EXPECT_FLOAT_EQ(q.y, 0);
    EXPECT_FLOAT_EQ(q.w, 800);
    EXPECT_FLOAT_EQ(q.h, 600);
}

TEST_F(SpritePlacement, CentredPackPictureIsCentredOnItsPoint) {
    WriteData("One.dat", MakePack({MakePng(2, 2)}));
    TMeshSprite s =
        TMeshSprite::CreateFromPack(engine, paths, "data\\One.dat", 0, 1000005, 512, 256, 400, 300, 0, true);
    s.Show();
    ASSERT_EQ(Frame().size(), 1u);
    const QuadDraw& q = devices.render->lastFrame[0];
    // Half the size is taken off the point: 400 - 512 / 2 = 144, and 300 - 256 / 2 = 172.
    EXPECT_FLOAT_EQ(q.x, 144);
    EXPECT_FLOAT_EQ(q.y, 172);
    EXPECT_FLOAT_EQ(q.w, 512);
    EXPECT_FLOAT_EQ(q.h, 256);
}

TEST_F(SpritePlacement, ScreenPositionReadsBackWhatPlaceMeshSet) {
    TMeshSprite s = TMeshSprite::CreateBare(engine, 0);
    PlaceMesh(engine, s.Mesh, 123, 45);
    EXPECT_FLOAT_EQ(s.ScreenX(), 123);
    EXPECT_FLOAT_EQ(s.ScreenY(), 45);
    const TVector3 v = Location(engine, s.Mesh);
    // Pixel 123 becomes -34.625 and pixel 45 becomes 31.875. The subtraction is turned round for y
    // because screen y grows downwards.
    EXPECT_FLOAT_EQ(v.x, (123.0f - 400) / 8);
    EXPECT_FLOAT_EQ(v.y, (300.0f - 45) / 8);
}

TEST_F(SpritePlacement, SizeMeshMakesTheQuadThatManyPixels) {
    WriteData("one.png", MakePng(1, 1));
    // The size comes from the arguments, not from the 1 by 1 picture. Odd sizes put the centre on
    // half pixels, 10 + 37 / 2 = 28.5, so nothing may be rounded to whole pixels on the way.
    TMeshSprite s = TMeshSprite::CreateFromFile(engine, "data/one.png", 37, 91, 10, 20, 0, false);
    s.Show();
    ASSERT_EQ(Frame().size(), 1u);
    const QuadDraw& q = devices.render->lastFrame[0];
    EXPECT_NEAR(q.w, 37, 1e-4);
    EXPECT_NEAR(q.h, 91, 1e-4);
    EXPECT_NEAR(q.x, 10, 1e-4);  // top-left corner given, not centred
    EXPECT_NEAR(q.y, 20, 1e-4);
}

// A point in game units and the pixel it must map to.
struct GamePoint {
    double x, y;
    float px, py;
};

class GameUnits : public ::testing::TestWithParam<GamePoint> {};

TEST_P(GameUnits, MapToTheVirtualScreen) {
    const GamePoint& p = GetParam();
    EXPECT_FLOAT_EQ(GameToScreenX(p.x), p.px);
    EXPECT_FLOAT_EQ(GameToScreenY(p.y), p.py);
}

// The game's 32 by 24 units fill 800 by 600 pixels, 25 pixels to a unit. So 1, -1 lies 25 pixels
// right of and 25 below the centre, at 425, 325.
INSTANTIATE_TEST_SUITE_P(CornersAndCentre, GameUnits,
                         ::testing::Values(GamePoint{-16, 12, 0, 0}, GamePoint{16, 12, 800, 0},
                                           GamePoint{-16, -12, 0, 600}, GamePoint{16, -12, 800, 600},
                                           GamePoint{0, 0, 400, 300}, GamePoint{1, -1, 425, 325}));

// How many textures destroying a sprite releases: only one it owns, once.
enum class Kind { Bare, File, Pack };

struct DestroyCase {
    const char* name;
    Kind kind;
    int texturesFreed;
};

class SpriteDestroy : public SpriteTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(SpriteDestroy, FreesOnlyTheTextureItOwnsOnce) {
    WriteData("pic.png", MakePng(2, 2));
    WriteData("Pack.dat", MakePack({MakePng(2, 2)}));
    // Another holder of the same pictures must keep them.
    const std::int32_t other = engine.iTextureCreate("data/pic.png");
    const Bytes png = MakePng(2, 2);
    // The same id, 77, is given to CreateFromPack below, so the sprite and this holder ask for the
    // same picture.
    const std::int32_t otherPack = engine.iTextureCreateFromMemory(png.data(), std::int32_t(png.size()), 77);
    ASSERT_NE(other, 0);
    ASSERT_NE(otherPack, 0);

    TMeshSprite s;
    switch (GetParam().kind) {
        case Kind::Bare:
            s = TMeshSprite::CreateBare(engine, 3);
            engine.iMeshTextureSet(s.Mesh, other);  // shows a texture it does not own
            break;
        case Kind::File:
            s = TMeshSprite::CreateFromFile(engine, "data/pic.png", 4, 4, 0, 0, 3, false);
            break;
        case Kind::Pack:
            s = TMeshSprite::CreateFromPack(engine, paths, "data/Pack.dat", 0, 77, 4, 4, 0, 0, 3, false);
            break;
    }
    // Counted after the sprite is made, so the difference is what Destroy alone released.
    const int before = LiveTextures();
    const int meshesBefore = engine.GetStats().meshes;
    s.Destroy();
    s.Destroy();  // a second time changes nothing
    EXPECT_EQ(before - LiveTextures(), GetParam().texturesFreed);
    // Each kind gives up its mesh exactly once, whether or not it owns a texture.
    EXPECT_EQ(meshesBefore - engine.GetStats().meshes, 1);

    // The other holders still draw.
    TMeshSprite probe = TMeshSprite::CreateBare(engine, 0);
    // A sprite that released more than its own share would take the picture from these holders,
    // and a quad would be missing.
    engine.iMeshTextureSet(probe.Mesh, other);
    probe.Show();
    TMeshSprite probePack = TMeshSprite::CreateBare(engine, 0);
    engine.iMeshTextureSet(probePack.Mesh, otherPack);
    probePack.Show();
    EXPECT_EQ(Frame().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpriteDestroy,
                         ::testing::Values(DestroyCase{"Bare", Kind::Bare, 0},
                                           DestroyCase{"File", Kind::File, 1},
                                           DestroyCase{"Pack", Kind::Pack, 1}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// Both sprites reach the end of the block. The one moved to goes first and frees the texture; the
// one moved from must then hold nothing, or it would free it again.
TEST_F(SpritePlacement, GoingOutOfScopeDestroysOnceAfterAMove) {
    WriteData("pic.png", MakePng(2, 2));
    const int before = LiveTextures();
    {
        TMeshSprite a = TMeshSprite::CreateFromFile(engine, "data/pic.png", 4, 4, 0, 0, 0, false);
        EXPECT_EQ(LiveTextures(), before + 1);
        TMeshSprite b = std::move(a);
        EXPECT_EQ(LiveTextures(), before + 1);
    }
    EXPECT_EQ(LiveTextures(), before);
    // No sprite is made outside the block, so the count must be zero.
    EXPECT_EQ(engine.GetStats().meshes, 0);
}

}  // namespace
}  // namespace gw::test
