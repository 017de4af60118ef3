/*
 * Pins down the behaviour that game code relies on when it calls the engine through integer
 * handles. Tests make objects from small files or memory, change them through their handles and
 * judge the result by the quads the null render device received or by the engine's counts. The
 * rules covered are what gets drawn and in which order, what a bad or stale handle does, how
 * images are shared, and when input, sound, text and particles change. Time comes from a fake
 * clock or from counted frames, so results do not depend on the machine's speed.
 */
#include "engine/core/font_format.h"
#include "engine/core/handle_table.h"
#include "tests/engine/engine_fixture.h"

namespace gw::test {
namespace {

// Adds one condition at a time, the mesh, then showing it, then its texture, and renders after
// each, so the frame in which the quad appears names the last condition needed.
TEST_F(EngineTest, NewMeshIsHiddenUntexturedAndDrawnOnlyWhenAllThreeHold) {
    std::int32_t t = Texture(7);
    std::int32_t m = engine.iMeshCreate("data/sprite.x");
    ASSERT_GT(m, 0);
    EXPECT_TRUE(Frame().empty()) << "new mesh is hidden and has no texture";
    engine.iMeshShow(m);
    EXPECT_TRUE(Frame().empty()) << "shown but untextured";
    engine.iMeshTextureSet(m, t);
    ASSERT_EQ(Frame().size(), 1u);
    EXPECT_FLOAT_EQ(Frame()[0].alpha, 1.0f);
    engine.iMeshTextureReset(m);
    EXPECT_TRUE(Frame().empty()) << "reset leaves no texture";
}

// One quad goes through all the cases, so a value that hid it must not keep it hidden. 1.5 is
// drawn as 1, 0.25 as it is, and 0 and -0.5 leave the frame empty.
TEST_F(EngineTest, AlphaIsClampedAndZeroOrBelowIsNotDrawn) {
    std::int32_t m = ShownQuad(0, Texture(7));
    struct Case {
        float set;
        bool drawn;
        float drawnAlpha;
    } cases[] = {{1.5f, true, 1.0f}, {0.25f, true, 0.25f}, {0.0f, false, 0}, {-0.5f, false, 0}};
    for (const Case& c : cases) {
        engine.iMeshAlphaSet(m, c.set);
        const auto& frame = Frame();
        // An assertion rather than an expectation, because frame[0] below needs a quad.
        ASSERT_EQ(frame.size(), c.drawn ? 1u : 0u) << c.set;
        if (c.drawn) {
            EXPECT_FLOAT_EQ(frame[0].alpha, c.drawnAlpha);
        }
    }
}

TEST_F(EngineTest, DrawOrderIsPriorityThenCreation) {
    const std::int32_t a = Texture(1), b = Texture(2), c = Texture(3), d = Texture(4);
    ShownQuad(5, a);
    ShownQuad(1, b);
    ShownQuad(5, c);
    std::int32_t late = ShownQuad(0, d);
    // The quad was made with priority 0 and would have come first; with 9 it comes last.
    engine.iMeshRenderPrioritySet(late, 9);  // a priority change moves a quad
    std::vector<int> order;
    for (const auto& q : Frame()) order.push_back(q.texture);
    // Device ids follow creation of the images: a=1, b=2, c=3, d=4.
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 4}));
}

TEST_F(EngineTest, UnknownHandlesAreIgnored) {
    // 0 is what a failed creation returns, so code may go on using such a handle without a check
    // of its own. The others are a negative number and one not handed out yet.
    for (std::int32_t h : {0, -3, 12345}) {
        engine.iMeshShow(h);
        engine.iMeshAlphaSet(h, 1);
        engine.iMeshTextureSet(h, h);
        engine.iMeshDestroy(h);
        engine.iTextureDestroy(h);
        engine.iSoundPlayNow(h, 0);
        engine.iSoundStop(h, 0);
        engine.iParticleEmitterEmit(h, 10, 1);
        engine.iPrint("x", nullptr, nullptr, 0, h);
        // Filled with nines first, so the zero shows that iMeshLocation writes to its output even
        // for an unknown handle.
        TVector3 v{9, 9, 9};
        engine.iMeshLocation(h, &v);
        EXPECT_EQ(v.x, 0);
    }
    EXPECT_TRUE(Frame().empty());
}

TEST_F(EngineTest, DestroyedHandleIsNotReused) {
    std::int32_t first = engine.iMeshCreate("data/sprite.x");
    engine.iMeshDestroy(first);
    std::int32_t second = engine.iMeshCreate("data/sprite.x");
    EXPECT_NE(first, second);
    engine.iMeshShow(first);  // stale: must not touch the new mesh
    // The new mesh has its texture but is not shown. If the old handle still reached it, the call
    // above would have shown it and the frame would hold a quad.
    engine.iMeshTextureSet(second, Texture(1));
    EXPECT_TRUE(Frame().empty());
}

TEST_F(EngineTest, TexturesWithTheSameIdShareOneImageUntilTheLastIsDestroyed) {
    std::int32_t a = Texture(1001000), b = Texture(1001000), other = Texture(1001001);
    EXPECT_NE(a, b);
    // Three handles but two images, since a and b were made with the same id.
    EXPECT_EQ(engine.GetStats().images, 2);
    engine.iTextureDestroy(a);
    EXPECT_EQ(engine.GetStats().images, 2);
    ShownQuad(0, b);
    EXPECT_EQ(Frame().size(), 1u) << "the surviving handle still draws";
    // The quad still has b set and the image goes all the same: handles keep an image alive,
    // meshes do not.
    engine.iTextureDestroy(b);
    engine.iTextureDestroy(other);
    EXPECT_EQ(engine.GetStats().images, 0);
    EXPECT_EQ(devices.render->liveTextures, 0);
}

TEST_F(EngineTest, FileTexturesAreSharedByPath) {
    WriteFile(dir.path() / "data" / "a.png", MakePng(3, 2));
    std::int32_t a = engine.iTextureCreate("data\\a.png");
    std::int32_t b = engine.iTextureCreate("data\\a.png");
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    // Both handles are valid, yet the file's picture exists once.
    EXPECT_EQ(engine.GetStats().images, 1);
}

// Files that are absent, cut short or not what their ending says all end in the handle 0, which
// the other calls ignore.
TEST_F(EngineTest, MissingOrDamagedFilesGiveZero) {
    WriteFile(dir.path() / "data" / "bad.png", std::string("not a picture"));
    WriteFile(dir.path() / "data" / "bad.x", std::string("xof 0303txt 0032\nMesh {}\n"));
    WriteFile(dir.path() / "sound" / "bad.wav", std::string("RIFF????WAVE"));
    WriteFile(dir.path() / "data" / "bad.wid", std::string("GWFONT1"));
    EXPECT_EQ(engine.iTextureCreate("data/missing.png"), 0);
    EXPECT_EQ(engine.iTextureCreate("data/bad.png"), 0);
    EXPECT_EQ(engine.iTextureCreate("../outside.png"), 0);
    EXPECT_EQ(engine.iMeshCreate("data/missing.x"), 0);
    EXPECT_EQ(engine.iMeshCreate("data/bad.x"), 0);
    EXPECT_EQ(engine.iSoundCreate("sound/missing.wav", 0), 0);
    EXPECT_EQ(engine.iSoundCreate("sound/bad.wav", 0), 0);
    EXPECT_EQ(engine.iFontCreate("data/bad.wid", 0), 0);
    EXPECT_EQ(engine.iParticleCreate("data/missing.dds", 50), 0);
    std::string junk = "junk";
    EXPECT_EQ(engine.iTextureCreateFromMemory(junk.data(), 4, 5), 0);
}

TEST_F(EngineTest, QuadOfTheVirtualScreenFillsIt) {
    // The placement the sprite layer uses: scale w*20/256, centre at pixel (400, 300).
    std::int32_t m = ShownQuad(0, Texture(1, 800, 600));
    // The scales are 62.5 and 46.875. The quad's centre is at the origin, which is the middle of
    // the 800 x 600 screen, so its top left corner falls on (0, 0).
    engine.iMeshScaleSet(m, 800 * 20.0f / 256, 600 * 20.0f / 256, 1);
    TVector3 origin{0, 0, 1};
    engine.iMeshLocationSet(m, &origin);
    const auto& q = Frame().at(0);
    EXPECT_NEAR(q.x, 0, 1e-3);
    EXPECT_NEAR(q.y, 0, 1e-3);
    EXPECT_NEAR(q.w, 800, 1e-3);
    EXPECT_NEAR(q.h, 600, 1e-3);
}

TEST_F(EngineTest, SceneLightTintsTheQuadsOnceButNotTheText) {
    TVector3 direction{1, -1, 1};
    TColour dim{0.49f, 0.49f, 0.49f, 0.3f}, bright{2.0f, 2.0f, 2.0f, 0.3f};
    engine.iLightDirectionalSet(&direction, &dim);
    ShownQuad(0, Texture(1));
    ShownQuad(3, Texture(2));
    WriteFile(dir.path() / "data" / "f.wid", MakeTinyFont());
    TFloat2 pos{0, 0}, scale{1, 1};
    engine.iPrint("AB", &pos, &scale, 0.1f, engine.iFontCreate("data/f.wid", 0));
    // Two pictures and the two glyphs of "AB".
    EXPECT_EQ(Frame().size(), 4u);
    EXPECT_EQ(devices.render->quadsLit, 2) << "the light comes after the quads, before the text";
    EXPECT_FLOAT_EQ(devices.render->lightR, 0.49f);
    engine.iLightDirectionalSet(&direction, &bright);
    Frame();
    // The light is set to 2 but reaches the device as 1, so colours are never raised above the
    // picture's own.
    EXPECT_FLOAT_EQ(devices.render->lightG, 1.0f) << "light above 1 draws the picture as it is";
}

TEST_F(EngineTest, KeyClickFiresOncePerPressSampledPerRunPhase) {
    InputState& in = engine.Input();
    in.KeyDown(kKeySpace);
    in.KeyDown(kKeySpace);  // auto-repeat
    // Clicks are worked out here, at the start of a run phase; presses that arrive between two
    // such calls are gathered until the next one.
    engine.i3ImpactRunBegin();
    EXPECT_EQ(engine.iKeyClick(kKeySpace), 1);
    EXPECT_EQ(engine.iKeyDown(kKeySpace), 1);
    engine.i3ImpactRunBegin();
    EXPECT_EQ(engine.iKeyClick(kKeySpace), 0) << "held is not a new press";
    EXPECT_EQ(engine.iKeyDown(kKeySpace), 1);
    in.KeyUp(kKeySpace);
    in.KeyDown(kKeySpace);
    in.KeyUp(kKeySpace);  // a tap between two frames still counts
    engine.i3ImpactRunBegin();
    // The tap leaves a click although the key is already up, which is why iKeyDown answers 0 in
    // the same phase.
    EXPECT_EQ(engine.iKeyClick(kKeySpace), 1);
    EXPECT_EQ(engine.iKeyDown(kKeySpace), 0);
    in.MouseButton(0, true);
    // Mouse buttons keep a press and release between two frames in the same way, and the click is
    // gone one phase later.
    in.MouseButton(0, false);
    engine.i3ImpactRunBegin();
    EXPECT_EQ(engine.iMouseButtonClick(0), 1);
    engine.i3ImpactRunBegin();
    EXPECT_EQ(engine.iMouseButtonClick(0), 0);
}

// The first pass only initialises and its run phase is skipped. Once i3ImpactInitEnd is called,
// the next pass both runs and renders, until iExit ends rendering.
TEST_F(EngineTest, FirstPassInitialisesLaterPassesRunAndRender) {
    engine.i3ImpactMain();
    EXPECT_EQ(engine.i3ImpactIsInitializing(), 1);
    EXPECT_EQ(engine.i3ImpactIsSkippingRunPhase(), 1);
    engine.i3ImpactInitEnd();
    engine.i3ImpactMain();
    EXPECT_EQ(engine.i3ImpactIsInitializing(), 0);
    EXPECT_EQ(engine.i3ImpactIsSkippingRunPhase(), 0);
    EXPECT_EQ(engine.i3ImpactIsSkippingRenderPhase(), 0);
    engine.iExit();
    EXPECT_EQ(engine.i3ImpactIsRendering(), 0);
}

TEST_F(EngineTest, ClosingDestroysEveryObject) {
    ShownQuad(0, Texture(1));
    WriteFile(dir.path() / "sound" / "a.wav", MakeWav(0.1));
    engine.iSoundCreate("sound/a.wav", 0);
    engine.i3ImpactClose();
    EXPECT_FALSE(engine.IsOpen());
    Engine::Stats s = engine.GetStats();
    // A single sum is enough, as one object left of any of the four kinds makes it more than zero.
    EXPECT_EQ(s.meshes + s.textures + s.images + s.sounds, 0);
}

// A restart makes every object again from the files, unless the engine was
// told to make them bare (a check): then no file is read, every creation
// still answers with a handle of its own, nothing draws, meshes keep their
// place and the devices are not opened again.
TEST_F(EngineTest, RestartLoadsAgainOrMakesBareObjects) {
    WriteFile(dir.path() / "data" / "a.png", MakePng(3, 2));
    WriteFile(dir.path() / "data" / "p.dds", MakeDds(2, 2));
    WriteFile(dir.path() / "data" / "f.wid", MakeTinyFont());
    WriteFile(dir.path() / "sound" / "a.wav", MakeWav(0.1));
    for (const bool bare : {false, true}) {
        SCOPED_TRACE(bare ? "bare" : "loading");
        // The choice takes effect only when the engine is closed and opened again, as the next
        // check shows.
        engine.BareObjectsAfterRestart(bare);
        EXPECT_FALSE(engine.MakesBareObjects()) << "the first objects are made whole";
        const int opens = devices.opens;
        engine.i3ImpactClose();
        engine.i3ImpactOpen(1, 0);
        EXPECT_EQ(engine.MakesBareObjects(), bare);
        EXPECT_EQ(devices.opens - opens, bare ? 0 : 1) << "a bare engine keeps its devices";

        const std::int32_t picture = engine.iTextureCreate("data/a.png");
        const std::int32_t made[] = {
            picture,
            Texture(1),
            engine.iTextureCreateFromMemory(nullptr, 0, 2),
            engine.iTextureCreate("data/missing.png"),
            engine.iSoundCreate("sound/a.wav", 0),
            engine.iFontCreate("data/f.wid", 0),
            engine.iParticleCreate("data/p.dds", 5),
            engine.iParticleEmitterCreate(engine.iParticleCreate("data/p.dds", 5)),
            engine.iSpriteCreate("data/sprite.x", 0),
        };
        // Matches the handles above by position. The two that cannot load are the empty memory
        // block and the missing file; a bare engine gives even these a handle.
        const bool loads[] = {true, true, false, false, true, true, true, true, true};
        for (std::size_t i = 0; i < std::size(made); ++i) EXPECT_EQ(made[i] > 0, bare || loads[i]) << i;
        // The particle picture is loaded twice but counted once, being one file.
        EXPECT_EQ(engine.GetStats().images, bare ? 0 : 4) << "the file, the memory, the font, the particles";

        const std::int32_t m = ShownQuad(0, picture);
        const TVector3 at{3, -2, 0};
        engine.iMeshLocationSet(m, &at);
        TVector3 back;
        engine.iMeshLocation(m, &back);
        EXPECT_EQ(back.x, 3);
        EXPECT_EQ(back.y, -2);
        // The mesh is shown, has a texture handle and keeps its place, but in the bare round there
        // is no picture behind the handle and nothing is drawn.
        EXPECT_EQ(Frame().size(), bare ? 0u : 1u);
    }
}

// Skip uses up a number without storing anything, so the handles that follow are the same as if an
// object had been added.
TEST(HandleTableTest, SkippedHandlesNameNothingAndAreNeverGivenAgain) {
    HandleTable<int> table;
    std::vector<std::int32_t> handles;
    // Past a page's end, so a page is started by a skip.
    for (int i = 0; i < 300; ++i) handles.push_back(i % 3 == 0 ? table.Add(i) : table.Skip());
    const std::int32_t last = table.Add(-1);
    handles.push_back(last);
    // Handles start at 1 and the loop used up 300 numbers, added or skipped, so the next is 301.
    EXPECT_EQ(last, 301);
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(handles[static_cast<std::size_t>(i)], i + 1);
        const int* found = table.Find(i + 1);
        if (i % 3 == 0) {
            ASSERT_NE(found, nullptr) << i;
            EXPECT_EQ(*found, i);
        } else {
            EXPECT_EQ(found, nullptr) << i;
        }
    }
    EXPECT_EQ(*table.Find(last), -1);
    // Every third of the 300 was added, which makes 100, and the last one makes 101. Skipped
    // numbers do not count as live.
    EXPECT_EQ(table.Live(), 101);
}

TEST_F(EngineTest, SoundsShareDataButEachHandleIsItsOwnVoice) {
    WriteFile(dir.path() / "sound" / "kol.wav", MakeWav(0.5));
    std::int32_t a = engine.iSoundCreate("sound\\kol.wav", 0);
    // The other slash names the same file.
    std::int32_t b = engine.iSoundCreate("sound/kol.wav", 0);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    engine.iSoundPlayNow(a, 0);
    EXPECT_TRUE(engine.SoundIsPlaying(a));
    EXPECT_FALSE(engine.SoundIsPlaying(b)) << "each handle is its own voice";
    clock.AdvanceMicros(200'000);
    engine.iSoundPlay(a, 0);  // already playing: does not restart
    // The sound is now 0.2 + 0.35 = 0.55 s old. Had iSoundPlay restarted it, it would be only 0.35
    // s in and still playing.
    clock.AdvanceMicros(350'000);
    EXPECT_FALSE(engine.SoundIsPlaying(a)) << "0.5 s sound started 0.55 s ago";
    engine.iSoundPlayNow(a, 0);
    clock.AdvanceMicros(300'000);
    // 0.3 s after this restart the sound still has 0.2 s to go. Without it the sound would be 0.6
    // s old and over.
    engine.iSoundPlayNow(a, 0);  // restarts from the beginning
    clock.AdvanceMicros(300'000);
    EXPECT_TRUE(engine.SoundIsPlaying(a));
    engine.iSoundPlayNow(b, -1);
    // Twenty times the length of the sound, so only looping can keep it playing.
    clock.AdvanceMicros(10'000'000);
    EXPECT_TRUE(engine.SoundIsPlaying(b)) << "-1 loops until stopped";
    engine.iSoundStop(b, 0);
    EXPECT_FALSE(engine.SoundIsPlaying(b));
}

TEST_F(EngineTest, PrintedTextLivesUntilHiddenOrRendered) {
    TFloat2 pos{0, 0}, scale{1, 1};
    // No font: nothing to print with.
    engine.iPrint("lost", &pos, &scale, 0.1f, 0);
    EXPECT_TRUE(engine.PrintedTexts().empty());
    WriteFile(dir.path() / "data" / "f.wid", MakeTinyFont());
    std::int32_t f = engine.iFontCreate("data/f.wid", 0);
    ASSERT_GT(f, 0);
    engine.iPrint("A", &pos, &scale, 0.1f, f);
    engine.iPrintCentered("BC", &pos, &scale, 0.1f, f, 0);
    EXPECT_EQ(engine.PrintedTexts(), (std::vector<std::string>{"A", "BC"}));
    engine.iPrintsHide();
    EXPECT_TRUE(engine.PrintedTexts().empty());
    engine.iPrint("D", &pos, &scale, 0.1f, f);
    // Only "D" is left to draw: the three glyphs printed before it went with iPrintsHide.
    EXPECT_EQ(Frame().size(), 1u) << "one glyph quad";
    EXPECT_TRUE(engine.PrintedTexts().empty()) << "rendering clears the list";
}

TEST_F(EngineTest, ParticlesFlyFadeAndDie) {
    WriteFile(dir.path() / "data" / "p.dds", MakeDds(2, 2));
    std::int32_t p = engine.iParticleCreate("data\\p.dds", 5);
    ASSERT_GT(p, 0);
    engine.iParticleLifeTimeSet(p, 0.1f);
    engine.iParticleShow(p);
    std::int32_t e = engine.iParticleEmitterCreate(p);
    // Ten calls ask for 30 particles each, but the system was made with room for 5 and drops the
    // rest.
    for (int i = 0; i < 10; ++i) engine.iParticleEmitterEmit(e, 30, 1);
    EXPECT_EQ(engine.GetStats().liveParticles, 5) << "capacity bounds the system";
    engine.i3ImpactInitEnd();
    // Each render ages the particles by 1/75 s. Seven frames come to about 0.093 s, short of the
    // lifetime, and the eighth to about 0.107 s, past it.
    for (int frame = 0; frame < 8; ++frame) engine.i3ImpactRender();  // 8/75 s > 0.1 s
    EXPECT_EQ(engine.GetStats().liveParticles, 0);
}

}  // namespace
}  // namespace gw::test
