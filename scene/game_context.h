// The one context object: every long-lived object of a run lives here. The
// entry makes one; every test makes its own, with null devices and a manual
// clock. Constructors of the game's objects take what they need from it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "menus/game_state.h"
#include "online/attempt_service.h"
#include "online/http_client.h"
#include "online/score_submission.h"
#include "platform/clock.h"
#include "platform/game_paths.h"
#include "platform/shell.h"
#include "platform/web_addresses.h"
#include "platform/window_system.h"
#include "runs/run_format.h"
#include "scene/frame_screens.h"
#include "scene/level_screens.h"
#include "scene/random.h"
#include "scene/scene_menu_host.h"
#include "scene/scene_objects.h"
#include "storage/data_files.h"
#include "storage/stored_data.h"

namespace gw {

// The OS and engine services a run is given.
struct Services {
    Clock& clock;
    Engine& engine;
    const GamePaths& paths;
    Shell& shell;
    WindowSystem& windows;
};

// What the frame loop is asked to do once the run phase is over: close the
// engine and its window, and open them again after a hidden wait or at once.
enum class LoopRequest : std::uint8_t {
    None,
    // Full screen lost the focus (the Keep Key, another program): hidden
    // until the Keep Key is pressed again.
    HiddenWait,
    // A web link in full screen: hidden and minimised, so restoring the
    // window also ends the wait.
    MinimisedWait,
    // The options changed the display mode: reopen at once in the other one.
    DisplayModeSwitch,
};

// Shared by the frame loop and the screens that close the engine.
struct FrameLoopState {
    LoopRequest Request = LoopRequest::None;
    WindowId Window = 0;  // the game window now open

    // A request only rises until the loop takes it: a display-mode switch
    // outranks a wait, and a minimised wait a hidden one.
    void Ask(LoopRequest request) {
        if (request > Request) Request = request;
    }
};

class TGame;
struct TMenus;

class GameContext {
public:
    explicit GameContext(const Services& services);
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    Clock& clock;
    Engine& engine;
    const GamePaths& paths;
    Shell& shell;
    WindowSystem& windows;

    StoredData Data;
    DataFiles Files;
    FrameLoopState Loop;
    WebAddresses Addresses = WebAddressesFromEnvironment();

    // Which screen owns input and the frame. Read it here; it changes only
    // through SetGameState.
    const TGameState& GameState = state_;
    void SetGameState(TGameState state) { state_ = state; }
    std::uint8_t MenuMode = 0;        // 1 while the menus own the display
    bool OptionsModeChanged = false;  // the options screen's display-mode-changed flag, cleared by the switch
    int SceneConstructions = 0;       // how many initialise phases have built the scene

    // Frame time: FrameFactor is the last frame's length over 1/75 s.
    double FrameFactor = 1.0;
    double CounterPeriod = 0;  // seconds per performance-counter step
    std::int64_t LastCounter = 0;
    std::uint32_t LastTick = 0;

    // The scene light, in hundredths, fading in or out.
    std::int32_t SceneBrightness = 0;
    std::uint8_t BrightnessRising = 1;
    TVector3 LightDirection{1, -1, 1};
    TColour LightColour{2.0f, 2.0f, 2.0f, 0.3f};
    double PulsePhase = 0;

    GameRandom Random;  // rnd(n) of level generation and the actors
    // When set, seeding uses this instead of the clock (tests, headless runs).
    std::optional<std::uint64_t> FixedSeed;
    SceneObjects Scene;
    SceneMenuHost Host{*this};      // what the menus see of the game; it outlives them
    std::unique_ptr<TMenus> Menus;  // the seven screens, made by the first scene construction
    std::unique_ptr<TGame> Game;    // made by the first scene construction

    // The world high scores: one HTTP client for the whole run, and the
    // submission under way or last made. The submission goes first when the
    // context ends, so its thread is stopped and joined before the client goes.
    std::unique_ptr<HttpClient> Http;
    std::unique_ptr<ScoreSubmission> Submission;
    // The run of the game that ended last, when it was recorded: sent with
    // its result, which the server then plays again.
    std::string LastRun;
    // The world server's attempts; none when the game never asks (offline,
    // a check, a test).
    std::unique_ptr<AttemptService> Attempts;
    // The attempt the next game takes instead of the service's: a run played
    // again, a test.
    RunAttempt PendingAttempt;
    // The attempt of the game under way, whose seed it started from; empty
    // for a game played offline.
    RunAttempt GameAttempt;
    // A script or a measurement hook started the game under way: the world
    // table takes none of its runs.
    bool StartedByHook = false;

    // frame dispatch
    // The screens' per-frame work; the menus replace it with their own.
    std::unique_ptr<ScreenUpdates> Screens = std::make_unique<ScreenUpdates>();
    // The screens of a level on screen; the menus' screens are in Menus.
    PlayScreen Play{*this};
    PauseScreen Pause{*this};
    // Where the pointer was at the end of the last mouse-move handling, in
    // game units; a pointer that stays put hovers nothing new.
    double LastPointerX = 0, LastPointerY = 0;

private:
    TGameState state_{};
};

// Called by the frame loop in every initialise phase and every run phase.
void SceneConstruction(GameContext& game);
void FrameDispatch(GameContext& game);

// The menus of a context whose first scene construction has made them.
TMenus& Menus(GameContext& game);

}  // namespace gw
