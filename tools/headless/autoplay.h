// The soak's player: seeded random keys that look like somebody playing.
// It walks (holding an arrow for a while), jumps, strikes and throws,
// pauses now and then, and after a while leaves to the menu and starts the
// next difficulty and level of a shuffled round of all 3 x 30. Outside play
// it answers whatever screen is up so the game is back in a level soon.
//
// It only sees the few facts of AutoplayView and only answers with key edges
// and "start" requests, so it runs without a game and repeats by seed.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <span>

namespace gw {

// What the player can see of the game before a frame.
struct AutoplayView {
    std::uint8_t state = 0;       // the game state byte
    bool dialogYes = true;        // the yes/no dialog's answer is Yes
    std::uint8_t entryFocus = 1;  // the name entry's focus: 1 name, 2 country, 3 OK, 4 Cancel
};

struct AutoplayAction {
    enum Kind : std::uint8_t { KeyDown, KeyUp, Start };
    Kind kind;
    int key = 0;              // scan code, for KeyDown and KeyUp
    int type = 0, level = 0;  // for Start
};

class Autoplay {
public:
    static constexpr int kTypes = 3;
    static constexpr int kLevels = 30;

    explicit Autoplay(std::uint64_t seed);

    // This frame's actions; a key tapped now goes up in the next frame.
    std::span<const AutoplayAction> Step(const AutoplayView& view);

    // Starts requested so far; the round of all combinations repeats.
    long StartsRequested() const { return starts_; }

private:
    int Below(int n);  // 0..n-1
    bool Chance(int oneIn) { return Below(oneIn) == 0; }
    void Tap(int key);
    void Press(int key);
    void Release(int key);
    void ReleaseHeld();
    void Play();
    void Pause();
    void Menu(const AutoplayView& view);
    void Answer(bool yes, const AutoplayView& view);
    void NameEntry(const AutoplayView& view);
    void StartNext();
    void Shuffle();

    std::mt19937_64 random_;
    std::array<AutoplayAction, 8> actions_{};
    int count_ = 0;
    std::array<int, 4> tapped_{};  // keys to release in the next frame
    int tappedCount_ = 0;
    int walkKey_ = 0;        // the arrow held, or 0
    int walkLeft_ = 0;       // frames until the walk changes
    int visitLeft_ = 0;      // frames of play until leaving to the menu
    int pauseLeft_ = 0;      // frames until the pause ends
    bool leaving_ = false;   // Escape pressed to leave, not to look
    bool visiting_ = false;  // a visit's length is set
    int menuWait_ = 0;       // frames until the next key outside play
    std::uint8_t lastState_ = 0;
    int sameState_ = 0;          // frames in lastState_
    bool sendResult_ = false;    // this game's answer to "Send the result?"
    bool entryPlanned_ = false;  // the two choices below are made for this name entry
    bool keepRecord_ = false;    // the name entry is filled in, not cancelled
    int lettersLeft_ = 0;
    std::array<std::uint8_t, kTypes * kLevels> order_{};  // a shuffled round
    int next_ = 0;                                        // position in order_
    long starts_ = 0;
};

}  // namespace gw
