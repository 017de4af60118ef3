// Scene construction, run in every initialise phase of the engine. The first
// time in a run it makes the long-lived objects and the menu scene; after an
// engine restart only the engine resources are made again, and every object
// keeps its state.
#include <numbers>

#include "actors/hero.h"
#include "menus/menus.h"
#include "scene/frame_clock.h"
#include "scene/game_context.h"
#include "scene/level_jingles.h"
#include "scene/run_capture.h"
#include "scene/screen_table.h"
#include "scene/tgame.h"
#include "sim_math/sim_math.h"
#include "sprites/draw_priority.h"
#include "sprites/texture_ids.h"
#include "sprites/texture_pack.h"
#include "sprites/virtual_screen.h"

namespace gw {

namespace {

constexpr double kPi = std::numbers::pi_v<double>;

void SeedRandom(GameContext& game) {
    // A game from a world server's attempt plays from its attempt's seed to
    // its end: an engine restart leaves its generator as it is, so that no
    // reading of the clock (which a run records) can choose what comes next.
    if (game.GameAttempt.size > 0 && InGame(game.GameState)) return;
    if (game.FixedSeed)
        game.Random.Seed(*game.FixedSeed);
    else
        game.Random.Seed(static_cast<std::uint64_t>(game.clock.PerformanceCounter()));
}

void SetLight(GameContext& game) {
    game.engine.iLightDirectionalSet(&game.LightDirection, &game.LightColour);
}

void MakeCameraAndLight(GameContext& game) {
    Engine& engine = game.engine;
    game.Scene.SceneCamera = engine.iCameraCreate(0, 0, 1.0f, 1.0f);
    game.LightDirection = {1, -1, 1};
    game.LightColour = {2.0f, 2.0f, 2.0f, 0.3f};
    SetLight(game);
}

// The loading picture with the bar at its first picture, drawn at once.
void ShowLoadingScreen(GameContext& game) {
    Engine& engine = game.engine;
    SceneObjects& scene = game.Scene;
    scene.LoadingImage =
        TMeshSprite::CreateFromFile(engine, "data\\loading.jpg", 800, 600, 0, 0, kPriorityLoading, false);
    scene.ProgressBar = TMeshSprite::CreateBare(engine, kPriorityProgressBar);
    scene.ProgressPosition = 1;
    for (int i = 1; i <= 10; ++i)
        scene.ProgressTextures[static_cast<std::size_t>(i)] =
            LoadPackTexture(engine, game.paths, "data\\ProgressBar.dat", static_cast<std::uint16_t>(i - 1),
                            kProgressIdBase + i - 1);
    engine.iMeshTextureSwap(scene.ProgressBar.Mesh, scene.ProgressTextures[1]);
    SizeMesh(engine, scene.ProgressBar.Mesh, 465, 57);
    PlaceMesh(engine, scene.ProgressBar.Mesh, 396, 531);
    scene.LoadingImage.Show();
    scene.ProgressBar.Show();
    engine.iRender();
}

void MakeBackdropAndMusic(GameContext& game) {
    Engine& engine = game.engine;
    SceneObjects& scene = game.Scene;
    scene.MenuBackdrop =
        TMeshSprite::CreateFromPack(engine, game.paths, "data\\Background.dat", 3, kMenuBackdropId, 800, 600,
                                    0, 0, kPriorityMenuBackdrop, false);
    scene.MenuMusic = engine.iSoundCreate("sound\\musmenu.wav", 0);
    scene.GameMusic = engine.iSoundCreate("sound\\musgame.wav", 0);
}

void MakePulse1(GameContext& game) {
    SceneObjects& scene = game.Scene;
    scene.MenuPulse1 =
        TMeshSprite::CreateFromPack(game.engine, game.paths, "data\\Background.dat", 0, kMenuPulse1Id, 115,
                                    100, -12, 509, kPriorityMenuPulse, false);
    game.PulsePhase = 0;
    scene.MenuPulse1.SetAlpha(static_cast<float>(sim::Cos(0.0)));
}

void MakePulses2And3(GameContext& game) {
    SceneObjects& scene = game.Scene;
    scene.MenuPulse2 =
        TMeshSprite::CreateFromPack(game.engine, game.paths, "data\\Background.dat", 1, kMenuPulse2Id, 304,
                                    92, 53, 503, kPriorityMenuPulse, false);
    scene.MenuPulse2.SetAlpha(static_cast<float>(sim::Cos(kPi / 3)));
    scene.MenuPulse3 =
        TMeshSprite::CreateFromPack(game.engine, game.paths, "data\\Background.dat", 2, kMenuPulse3Id, 212,
                                    47, 82, 553, kPriorityMenuPulse, false);
    scene.MenuPulse3.SetAlpha(static_cast<float>(sim::Cos(2 * kPi / 3)));
}

void MakeGameOverImage(GameContext& game) {
    game.Scene.GameOverImage = TMeshSprite::CreateFromFile(game.engine, "data\\GameOver.png", 793, 425, 0,
                                                           100, kPriorityGameOver, false);
}

void LoadDigits(GameContext& game) {
    for (int d = 0; d < 10; ++d)
        game.Scene.DigitTextures[static_cast<std::size_t>(d)] = LoadPackTexture(
            game.engine, game.paths, "data\\Numbers.dat", static_cast<std::uint16_t>(d), kDigitIdBase + d);
}

void MakeTextFont(GameContext& game) {
    game.Scene.TextFont = game.engine.iFontCreate("data\\_fontw\\Lezvie KK.wid", game.Scene.SceneCamera);
}

void MakeTimerFont(GameContext& game) {
    game.Scene.TimerFont =
        game.engine.iFontCreate("data\\_fontg\\DS CenturyCapitals.wid", game.Scene.SceneCamera);
}

void MakeCursor(GameContext& game) {
    game.Scene.CursorSprite = CreateEngineSprite(game.engine, kQuadMeshFile, "data\\cursor.png", 1.0f, 1.0f);
    const TFloat2 centre{0.5f, 0.5f};
    game.engine.iMouseReset(&centre);
}

void MakeMenuSounds(GameContext& game) {
    game.Scene.HoverSound = game.engine.iSoundCreate("sound\\mainmenuchg.WAV", 0);
    game.Scene.ClickSound = game.engine.iSoundCreate("sound/btn_clk.wav", 0);
}

// Closing the engine silenced the level's music: it plays on, as quiet as the
// state had it (a pause and "Exit To Menu?" mute it until play goes on).
void ResumeGameMusic(GameContext& game) {
    const TGameState state = game.GameState;
    if (state == gsNextLevel) return;  // the level's start plays it
    PlayMusic(game, "2");
    const bool muted = state == gsPaused || state == gsConfirmExitToMenu;
    game.engine.iSoundVolumeSet(game.Scene.GameMusic, muted ? 0.0f : LevelMusicVolume(game));
}

// The bar goes back to its first picture for the next loading screen.
void ResetProgressBar(GameContext& game) {
    SceneObjects& scene = game.Scene;
    scene.ProgressPosition = 1;
    game.engine.iMeshTextureSwap(scene.ProgressBar.Mesh, scene.ProgressTextures[1]);
}

// The new quads start closed; the screen the game state belongs to comes
// back, so keys never act on a panel no longer on the screen.
void ReopenScreenOfState(GameContext& game) {
    const TGameState state = game.GameState;
    if (Screen* screen = ScreenOf(game, state).screen) screen->Reopen();
    // Over a level only play itself goes without the pointer: the dialogs,
    // the name entry and "Please wait..." need it, and so does every screen
    // the wait ends on.
    const bool playOnly = state == gsPlaying || state == gsPaused || state == gsNextLevel;
    if (!playOnly) game.engine.iSpriteShow(game.Scene.CursorSprite);
}

void FirstPath(GameContext& game) {
    Engine& engine = game.engine;
    SceneObjects& scene = game.Scene;
    if (!game.Http) game.Http = MakeCurlHttpClient();
    SeedRandom(game);
    game.MenuMode = 1;
    game.Menus = std::make_unique<TMenus>(game.Host);
    game.Game = std::make_unique<TGame>(game);
    game.SetGameState(gsMainMenu);
    TMenus& menus = *game.Menus;

    MakeCameraAndLight(game);
    game.SceneBrightness = 200;
    game.BrightnessRising = 1;

    ShowLoadingScreen(game);
    MakeBackdropAndMusic(game);
    ProgressStep(game);
    MakePulse1(game);
    MakePulses2And3(game);
    MakeGameOverImage(game);
    LoadDigits(game);
    ProgressStep(game);
    menus.MainMenu.Construct();
    menus.HelpMenu.Construct();
    menus.RecordsMenu.Construct();
    menus.OptMenu.Construct();
    ProgressStep(game);
    menus.RecordInputMenu.Construct();
    menus.StartGameMenu.Construct();
    menus.ExitMenu.Construct();
    ProgressStep(game);
    MakeTextFont(game);
    ProgressStep(game);
    MakeTimerFont(game);
    ProgressStep(game);
    MakeCursor(game);
    ProgressStep(game);
    game.Data.EditSettings = game.Data.Settings;
    menus.MainMenu.ShowButtons();
    ProgressStep(game);
    ProgressStep(game);

    game.clock.Sleep(1000);  // the full bar stays on screen

    ShowMenuBackdrop(game);
    const TFloat2 centre{0.5f, 0.5f};
    engine.iSpriteLocationSet(scene.CursorSprite, &centre);
    engine.iSpriteShow(scene.CursorSprite);
    engine.iSpritePrioritySet(scene.CursorSprite, kPriorityCursor);
    MakeMenuSounds(game);

    scene.LoadingImage.Hide();
    scene.ProgressBar.Hide();
    ResetProgressBar(game);

    game.SceneBrightness = 1;
    game.BrightnessRising = 1;
    game.LightColour = {0.01f, 0.01f, 0.01f, 0.3f};
    SetLight(game);
    engine.iRender();

    PlayMusic(game, "1");
    engine.iSpriteShow(scene.CursorSprite);
    scene.FirstPathDone = true;
}

void LaterPath(GameContext& game) {
    Engine& engine = game.engine;
    SceneObjects& scene = game.Scene;
    MakeCameraAndLight(game);
    SeedRandom(game);

    ShowLoadingScreen(game);
    MakeBackdropAndMusic(game);
    LoadDigits(game);
    ProgressStep(game);
    TMenus& menus = *game.Menus;
    menus.MainMenu.CreateResources();
    menus.RecordsMenu.CreateResources();
    menus.RecordInputMenu.CreateResources();
    ProgressStep(game);
    menus.OptMenu.CreateResources();
    menus.HelpMenu.CreateResources();
    menus.StartGameMenu.CreateResources();
    menus.ExitMenu.CreateResources();
    ProgressStep(game);
    MakeGameOverImage(game);
    ProgressStep(game);
    MakePulse1(game);
    ProgressStep(game);
    MakePulses2And3(game);
    ProgressStep(game);
    MakeTextFont(game);
    ProgressStep(game);
    MakeTimerFont(game);
    ProgressStep(game);
    MakeCursor(game);
    engine.iSpriteShow(scene.CursorSprite);
    engine.iSpritePrioritySet(scene.CursorSprite, kPriorityCursor);
    ProgressStep(game);
    menus.MainMenu.ShowButtons();
    MakeMenuSounds(game);

    if (game.MenuMode == 1) {
        PlayMusic(game, "1");
        ShowMenuBackdrop(game);
    }
    if (game.Game && game.Game->View().ResourcesCreated) {
        TGame& g = *game.Game;
        g.View().Recreate(game.engine, game.paths, g, g.Actors());
    }
    if (game.MenuMode == 0) {
        scene.MenuBackdrop.Hide();
        menus.MainMenu.HideButtons();
        engine.iSpriteHide(scene.CursorSprite);
        ShowScene(game);
        ResumeGameMusic(game);
    }
    ReopenScreenOfState(game);
    scene.LoadingImage.Hide();
    ResetProgressBar(game);
    scene.ProgressBar.Hide();
    engine.iRender();
}

}  // namespace

void SceneConstruction(GameContext& game) {
    StartFrameClock(game);
    if (!game.Scene.FirstPathDone)
        FirstPath(game);
    else
        LaterPath(game);
    ++game.SceneConstructions;
}

}  // namespace gw
