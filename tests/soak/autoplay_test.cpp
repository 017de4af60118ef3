#include "tools/headless/autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "menus/game_state.h"
#include "platform/keyboard_key.h"

namespace gw {
namespace {

// Just enough of the game's screens to follow the player: play, pause, the
// "Exit To Menu?" dialog with its remembered answer, the main menu and the
// start menu. Key presses act at once, as clicks in the next frame would.
struct ModelGame {
    std::uint8_t state = gsMainMenu;
    bool yes = false;          // the dialog's answer; the player must turn it
    std::map<int, long> held;  // key: the frame it went down
    long frame = 0;
    std::vector<int> starts;  // (type - 1) * 30 + level - 1 of each start asked
    long leftByYes = 0, pauses = 0;

    void Apply(const AutoplayAction& a) {
        if (a.kind == AutoplayAction::KeyUp) {
            held.erase(a.key);
            return;
        }
        if (a.kind == AutoplayAction::Start) {
            ASSERT_EQ(state, gsMainMenu);
            ASSERT_TRUE(a.type >= 1 && a.type <= 3 && a.level >= 1 && a.level <= 30);
            starts.push_back((a.type - 1) * 30 + a.level - 1);
            state = gsPlaying;
            return;
        }
        held.emplace(a.key, frame);
        Click(a.key);
    }
    void Click(int key) {
        const bool pause = key == kKeyP || key == kKeyPause;
        switch (state) {
            case gsPlaying:
                if (key == kKeyEscape) state = gsConfirmExitToMenu;
                if (pause) state = gsPaused, ++pauses;
                break;
            case gsPaused:
                if (pause) state = gsPlaying;
                break;
            case gsConfirmExitToMenu:
                if (key == kKeyLeft || key == kKeyRight) yes = !yes;
                if (key == kKeyEscape || (key == kKeyEnter && !yes)) state = gsPlaying;
                if (key == kKeyEnter && yes) state = gsMainMenu, ++leftByYes;
                break;
            case gsMainMenu:
                if (key == kKeyEnter) state = gsStartGameMenu;
                break;
            case gsStartGameMenu:
                if (key == kKeyEnter) state = gsPlaying;
                if (key == kKeyEscape) state = gsMainMenu;
                break;
            default:
                break;
        }
    }
    AutoplayView View() const {
        AutoplayView v;
        v.state = state;
        v.dialogYes = yes;
        return v;
    }
};

struct Trace {
    ModelGame game;
    std::vector<AutoplayAction> actions;
    long longestAway = 0;
    bool walkedOutOfPlay = false;  // an arrow held outside play
};

Trace Play(std::uint64_t seed, long frames) {
    Autoplay player(seed);
    Trace t;
    long away = 0;
    for (long f = 0; f < frames; ++f) {
        t.game.frame = f;
        for (const AutoplayAction& a : player.Step(t.game.View())) {
            t.actions.push_back(a);
            t.game.Apply(a);
        }
        const bool inPlay = t.game.state == gsPlaying || t.game.state == gsPaused;
        away = inPlay ? 0 : away + 1;
        t.longestAway = std::max(t.longestAway, away);
        // A dialog's answer is turned with an arrow tapped in this frame; one
        // that went down earlier is a walk still held.
        for (const int arrow : {kKeyLeft, kKeyRight})
            if (const auto it = t.game.held.find(arrow); !inPlay && it != t.game.held.end() && it->second < f)
                t.walkedOutOfPlay = true;
    }
    return t;
}

bool SameActions(const std::vector<AutoplayAction>& a, const std::vector<AutoplayAction>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
        return x.kind == y.kind && x.key == y.key && x.type == y.type && x.level == y.level;
    });
}

TEST(Autoplay, RepeatsBySeed) {
    const Trace a = Play(7, 20000), b = Play(7, 20000), c = Play(8, 20000);
    EXPECT_TRUE(SameActions(a.actions, b.actions));
    EXPECT_FALSE(SameActions(a.actions, c.actions));
}

// Every round of 90 starts asks for each difficulty and level once, and the
// player keeps coming back to play: it leaves by turning the answer to Yes,
// pauses and resumes, and lets go of the arrows when play stops.
TEST(Autoplay, VisitsEveryPairEachRoundAndKeepsPlaying) {
    const Trace t = Play(3, 800000);
    ASSERT_GE(t.game.starts.size(), 180u);
    for (std::size_t round = 0; round < 2; ++round) {
        std::vector<int> pairs(t.game.starts.begin() + round * 90, t.game.starts.begin() + round * 90 + 90);
        std::sort(pairs.begin(), pairs.end());
        for (int i = 0; i < 90; ++i) ASSERT_EQ(pairs[i], i) << "round " << round;
    }
    EXPECT_GT(t.game.leftByYes, 100);
    EXPECT_GT(t.game.pauses, 100);
    EXPECT_LT(t.longestAway, 1500);
    EXPECT_FALSE(t.walkedOutOfPlay);
}

// A tapped key goes up in the very next frame.
TEST(Autoplay, ReleasesATapInTheNextFrame) {
    Autoplay player(5);
    AutoplayView view;
    view.state = gsRecords;
    int tapped = 0;
    for (int f = 0; f < 200 && !tapped; ++f)
        for (const AutoplayAction& a : player.Step(view))
            if (a.kind == AutoplayAction::KeyDown) tapped = a.key;
    ASSERT_EQ(tapped, kKeyEscape);
    const auto next = player.Step(view);
    ASSERT_FALSE(next.empty());
    EXPECT_EQ(next[0].kind, AutoplayAction::KeyUp);
    EXPECT_EQ(next[0].key, kKeyEscape);
}

// Screens the player did not come for are left with Escape, which is "No"
// in every dialog; a screen that will not let go gets Escape again.
TEST(Autoplay, LeavesOtherScreensWithEscape) {
    const std::uint8_t screens[] = {
        gsRecords, gsOptions, gsHelp, gsConfirmExitGame, gsConfirmClearRecords, gsConnectFailed};
    for (const std::uint8_t state : screens) {
        Autoplay player(11);
        AutoplayView view;
        view.state = state;
        std::vector<int> keys;
        for (int f = 0; f < 3000; ++f)
            for (const AutoplayAction& a : player.Step(view))
                if (a.kind == AutoplayAction::KeyDown) keys.push_back(a.key);
        ASSERT_FALSE(keys.empty()) << int(state);
        EXPECT_TRUE(std::all_of(keys.begin(), keys.end(), [](int k) { return k == kKeyEscape; }))
            << int(state);
        EXPECT_GT(keys.size(), 50u) << int(state);
    }
}

}  // namespace
}  // namespace gw
