// Gamepads through SDL's own virtual joystick: each control presses the key
// of the layout on screen, pads come and go, and the real game played with a
// pad ends exactly where the same script on the keyboard ends.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "app/startup.h"
#include "engine/null/null_devices.h"
#include "platform/frame_rate.h"
#include "platform/keyboard_key.h"
#include "platform/sdl/sdl_gamepads.h"
#include "platform/sdl/sdl_window_system.h"
#include "platform/shell.h"
#include "scene/state_dump.h"
#include "storage/settings.h"

namespace gw {
namespace {

namespace fs = std::filesystem;

// SDL's test joystick with every standard button and axis, present until
// unplugged.
class VirtualPad {
public:
    // Attaching gives a device index, negative on failure. The joystick then stays null, which
    // Plugged reports, so a test should check that before using the pad.
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        // One bit for each control: with 6 axes, (1 << 6) - 1 is 0x3f, bits 0 to 5.
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "Test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = index >= 0 ? SDL_JoystickOpen(index) : nullptr;
    }
    ~VirtualPad() { Unplug(); }
    // A copy would hold the same joystick pointer and close it a second time.
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool Plugged() const { return joystick_ != nullptr; }
    void Button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down); }
    void Axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, a, value); }
    // May be called repeatedly, and the destructor relies on that after a test has unplugged the
    // pad itself.
    void Unplug() {
        if (!joystick_) return;
        // Read before closing, while the pointer is still valid. Detaching needs a device index,
        // which can shift as pads come and go, so the loop finds the current one by this stable
        // id.
        const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }

private:
    SDL_Joystick* joystick_ = nullptr;
};

// SDL with no display and no sound; pads are heard without a focused window.
class SdlForPads : public ::testing::Test {
protected:
    // The drivers and the hint are set before SDL starts the subsystems that read them. Without
    // the background hint, pad events would be dropped, since no window has the focus.
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }
};

// Presses and releases share one list, so a test checks their order as well as their codes.
// ReleaseAll is not recorded: a key let go that way would be missing from the list and fail the
// test.
struct KeyLog final : InputSink {
    void KeyDown(int code) override { events.push_back(code); }
    void KeyUp(int code) override { events.push_back(-code); }
    void MouseMove(float, float) override {}
    void MouseButton(int, bool) override {}
    void ReleaseAll() override {}
    std::vector<int> events;  // +code pressed, -code let go
};

using SdlGamepadsTest = SdlForPads;

// Each case uses either a button or an axis, and a button of -1 selects the axis. The value
// matters only for an axis.
struct ControlCase {
    const char* name;
    PadLayout layout;
    int button = -1;  // an SDL_GameControllerButton, or -1 for the axis below
    int axis = -1;
    Sint16 value = 0;
    int key;
};

TEST_F(SdlGamepadsTest, ControlsPressTheLayoutsKeysAndPadsComeAndGo) {
    // Plugged in before SdlGamepads exists, so the first count covers a pad that was already there
    // at start-up.
    auto first = std::make_unique<VirtualPad>();
    ASSERT_TRUE(first->Plugged()) << SDL_GetError();
    KeyLog keys;
    SdlGamepads pads(keys);
    int removed = 0;
    // Empties SDL's event queue through the class under test. It has to run after every change to
    // a pad, because nothing reaches the key log until the events are handled.
    const auto pump = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (pads.Handle(e) == SdlGamepads::Outcome::PadRemoved) ++removed;
    };
    pump();
    ASSERT_EQ(pads.Count(), 1u) << "a pad plugged in before the game started";

    const ControlCase cases[] = {
        {"A in the menus", PadLayout::Menus, SDL_CONTROLLER_BUTTON_A, -1, 0, kKeyEnter},
        {"B in the menus", PadLayout::Menus, SDL_CONTROLLER_BUTTON_B, -1, 0, kKeyEscape},
        {"d-pad down", PadLayout::Menus, SDL_CONTROLLER_BUTTON_DPAD_DOWN, -1, 0, kKeyDown},
        {"stick up in the menus", PadLayout::Menus, -1, SDL_CONTROLLER_AXIS_LEFTY, -30000, kKeyUp},
        {"A in a level", PadLayout::Play, SDL_CONTROLLER_BUTTON_A, -1, 0, kKeyUp},
        {"X strikes", PadLayout::Play, SDL_CONTROLLER_BUTTON_X, -1, 0, kKeyLeftCtrl},
        {"B throws", PadLayout::Play, SDL_CONTROLLER_BUTTON_B, -1, 0, kKeySpace},
        {"Start pauses", PadLayout::Play, SDL_CONTROLLER_BUTTON_START, -1, 0, kKeyPause},
        {"Back is Escape", PadLayout::Play, SDL_CONTROLLER_BUTTON_BACK, -1, 0, kKeyEscape},
        {"stick walks left", PadLayout::Play, -1, SDL_CONTROLLER_AXIS_LEFTX, -30000, kKeyLeft},
        {"stick walks right", PadLayout::Play, -1, SDL_CONTROLLER_AXIS_LEFTX, 30000, kKeyRight},
    };
    for (const ControlCase& c : cases) {
        keys.events.clear();
        // Chosen before the press, since the same control gives different keys: A is Enter in the
        // menus and Up in a level.
        pads.SetLayout(c.layout);
        if (c.button >= 0)
            first->Button(static_cast<SDL_GameControllerButton>(c.button), true);
        else
            first->Axis(static_cast<SDL_GameControllerAxis>(c.axis), c.value);
        // The press is pumped separately from the release. SDL samples a virtual pad's state when
        // it updates, so a press undone before that would go unseen.
        pump();
        if (c.button >= 0)
            first->Button(static_cast<SDL_GameControllerButton>(c.button), false);
        else
            first->Axis(static_cast<SDL_GameControllerAxis>(c.axis), 0);
        pump();
        // The exact list rules out repeated presses and stray keys, not just a missing one.
        EXPECT_EQ(keys.events, (std::vector<int>{c.key, -c.key})) << c.name;
    }

    keys.events.clear();
    // About 37% of the axis range of 32767. The stick is left there for the steps that follow,
    // whose exact key lists show that it stays silent.
    first->Axis(SDL_CONTROLLER_AXIS_LEFTX, 12000);  // inside the dead zone
    pump();
    EXPECT_TRUE(keys.events.empty()) << "a stick barely pushed presses nothing";

    // A control held across a change of screen lets go of what it pressed.
    keys.events.clear();
    pads.SetLayout(PadLayout::Menus);
    first->Button(SDL_CONTROLLER_BUTTON_A, true);
    pump();
    // A means Up in this layout, but the key held is Enter. The release has to name the key that
    // was pressed, or Enter would stay down for the game.
    pads.SetLayout(PadLayout::Play);
    first->Button(SDL_CONTROLLER_BUTTON_A, false);
    pump();
    EXPECT_EQ(keys.events, (std::vector<int>{kKeyEnter, -kKeyEnter}));

    // Unplugged with a key held: the key is let go, the game is told.
    keys.events.clear();
    first->Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    // Lets the press arrive first, so that a key really is held when the pad goes.
    pump();
    first->Unplug();
    pump();
    EXPECT_EQ(keys.events, (std::vector<int>{kKeyRight, -kKeyRight}));
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(pads.Count(), 0u);

    VirtualPad second;
    pump();
    EXPECT_EQ(pads.Count(), 1u) << "a pad plugged in while the game runs";
}

// The real game on SDL's dummy video driver, null devices and a manual clock,
// from the build's game folder, the player's files in a folder of the test's.
class PadGame : public SdlForPads {
protected:
    void SetUp() override {
        SdlForPads::SetUp();
        // Each test gets its own user folder, which Play fills and reuses for its successive runs.
        std::random_device rd;
        user_ = fs::temp_directory_path() / ("gw-pad-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(user_);
    }
    void TearDown() override {
        fs::remove_all(user_);
        SdlForPads::TearDown();
    }

    // One action described for both devices, so a single script can drive either. The frame is the
    // one in which the game should see the action, whichever device makes it.
    struct Step {
        int frame;
        int key;          // what the keyboard presses
        int button = -1;  // what the pad presses instead: a button ...
        int axis = -1;    // ... or the stick
        Sint16 value = 0;
        bool down = true;
    };
    enum class Source { Keyboard, Pad };

    // Plays the steps from launch and returns the state at `lastFrame`.
    std::string Play(const std::vector<Step>& steps, Source source, int lastFrame, int unplugAt = 0) {
        // Default settings and no records file put every call in the same starting state;
        // otherwise one run could leave files that change the next.
        const auto settings = ToBytes(TSettings{});
        std::ofstream(user_ / "settings.dat", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(settings.data()), settings.size());
        fs::remove(user_ / "records.dat");

        // Present in keyboard runs too, so the two kinds of run differ only in which device is
        // pressed. The objects below are declared in the order they depend on each other, and so
        // are destroyed in reverse.
        VirtualPad pad;
        ManualClock clock;
        GamePaths paths(GW_GAME_DIR, UserFolders{user_, user_});
        NullDeviceFactory devices(clock);
        Engine engine(clock, paths, devices);
        SdlWindowSystem windows(engine.Input());
        RecordingShell shell;
        GameContext game({clock, engine, paths, shell, windows});
        // A fixed seed makes the random choices repeat. Without it, two runs of one script could
        // end in different states.
        game.FixedSeed = 7;

        int frame = 0;
        std::string dump;
        // Scans all the steps for the given frame, so a script need not be sorted: the level
        // script lists frame 240 before 210.
        const auto apply = [&](int at, bool byPad) {
            for (const Step& s : steps) {
                if (s.frame != at) continue;
                if (!byPad) {
                    if (s.down)
                        engine.Input().KeyDown(s.key);
                    else
                        engine.Input().KeyUp(s.key);
                } else if (s.button >= 0) {
                    pad.Button(static_cast<SDL_GameControllerButton>(s.button), s.down);
                } else {
                    // Letting go of a stick means returning it to the centre, so the step's value
                    // is used only when down is true.
                    pad.Axis(static_cast<SDL_GameControllerAxis>(s.axis), s.down ? s.value : Sint16{0});
                }
            }
        };
        FrameLoopHooks hooks;
        hooks.beforeRunPhase = [&] {
            ++frame;
            // Time is derived from the frame number, not from the real clock, so the speed of the
            // machine does not affect the result.
            clock.SetMicros(FrameStartMicros(frame));
            if (source == Source::Keyboard) apply(frame, false);
        };
        hooks.afterRenderPhase = [&] {
            // The pad's events are read at the top of the next pass, before
            // that frame's keys are sampled: as the keyboard above.
            if (source == Source::Pad) apply(frame + 1, true);
            // Zero means the pad stays in. With 200, it is pulled at the end of frame 199, so the
            // loop finds it gone in frame 200.
            if (unplugAt && frame + 1 == unplugAt) pad.Unplug();
            if (frame >= lastFrame) {
                // Taken while the game is still running, before the exit request lets the loop
                // close things down.
                dump = DumpState(game);
                engine.iExit();
            }
        };
        EXPECT_EQ(RunGame(game, hooks), 0);
        return dump;
    }

    // Start Game, then Play! with the first difficulty.
    static std::vector<Step> ToALevel() {
        // Each press lasts one frame: down at 170, up at 171, then again at 175 and 176. The -1
        // and 0 in the releases only fill the axis fields to reach down.
        return {{170, kKeyEnter, SDL_CONTROLLER_BUTTON_A},
                {171, kKeyEnter, SDL_CONTROLLER_BUTTON_A, -1, 0, false},
                {175, kKeyEnter, SDL_CONTROLLER_BUTTON_A},
                {176, kKeyEnter, SDL_CONTROLLER_BUTTON_A, -1, 0, false}};
    }

    fs::path user_;
};

TEST_F(PadGame, PlaysAMenuWalkAndALevelAsTheKeyboardDoes) {
    std::vector<Step> steps = ToALevel();
    // Actions overlap on purpose: the walk from 200 to 240 is still held during the jump, the
    // strike and the throw. The last two steps walk with the stick instead of the d-pad.
    const std::vector<Step> level = {
        {200, kKeyRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        {240, kKeyRight, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, -1, 0, false},
        {210, kKeyUp, SDL_CONTROLLER_BUTTON_A},
        {212, kKeyUp, SDL_CONTROLLER_BUTTON_A, -1, 0, false},
        {225, kKeyLeftCtrl, SDL_CONTROLLER_BUTTON_X},
        {226, kKeyLeftCtrl, SDL_CONTROLLER_BUTTON_X, -1, 0, false},
        {235, kKeySpace, SDL_CONTROLLER_BUTTON_B},
        {236, kKeySpace, SDL_CONTROLLER_BUTTON_B, -1, 0, false},
        {245, kKeyRight, -1, SDL_CONTROLLER_AXIS_LEFTX, 32000},
        {265, kKeyRight, -1, SDL_CONTROLLER_AXIS_LEFTX, 0, false},
    };
    steps.insert(steps.end(), level.begin(), level.end());

    const std::string byKeyboard = Play(steps, Source::Keyboard, 280);
    const std::string byPad = Play(steps, Source::Pad, 280);
    // The same number of frames without the level's steps. If this matched the keyboard run, the
    // keys would have done nothing, and the pad's agreement would prove little.
    const std::string idle = Play(ToALevel(), Source::Keyboard, 280);
    // Checked first, because three runs stuck in a menu could agree without a level ever being
    // played.
    ASSERT_NE(byKeyboard.find("\"gameStateName\":\"gsPlaying\""), std::string::npos)
        << byKeyboard.substr(0, 400);
    EXPECT_NE(byKeyboard, idle) << "the level's keys changed the game";
    // Compares the complete state dumps, so any difference in what they record fails the test.
    EXPECT_EQ(byPad, byKeyboard);
}

// The pad goes at frame 200 and the state is read at 210. The second run keeps it plugged in and
// must still be playing, which ties the pause to the unplugging.
TEST_F(PadGame, UnpluggingDuringPlayPauses) {
    const std::string paused = Play(ToALevel(), Source::Pad, 210, 200);
    EXPECT_NE(paused.find("\"gameStateName\":\"gsPaused\""), std::string::npos) << paused.substr(0, 400);
    const std::string playing = Play(ToALevel(), Source::Pad, 210);
    EXPECT_NE(playing.find("\"gameStateName\":\"gsPlaying\""), std::string::npos) << playing.substr(0, 400);
}

}  // namespace
}  // namespace gw
