#include "tools/headless/autoplay.h"

#include <utility>

#include "menus/game_state.h"
#include "platform/keyboard_key.h"

namespace gw {

namespace {

// A visit lasts 8..60 s of play, then the player leaves for the next one.
constexpr int kVisitMin = 600, kVisitSpread = 3900;
// Outside play a key every 8..40 frames: the fades and glows get to run.
constexpr int kMenuGapMin = 8, kMenuGapSpread = 32;
// A screen that keeps the player this long gets Escape until it lets go.
constexpr int kStuckFrames = 1500;

bool NameEntryState(std::uint8_t state) {
    return state == gsNameEntry || state == gsNameEntryName || state == gsNameEntryCountry;
}

}  // namespace

Autoplay::Autoplay(std::uint64_t seed) : random_(seed) {
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<std::uint8_t>(i);
}

int Autoplay::Below(int n) {
    return static_cast<int>(random_() % static_cast<std::uint64_t>(n));
}

void Autoplay::Press(int key) {
    if (count_ < static_cast<int>(actions_.size())) actions_[count_++] = {AutoplayAction::KeyDown, key};
}

void Autoplay::Release(int key) {
    if (count_ < static_cast<int>(actions_.size())) actions_[count_++] = {AutoplayAction::KeyUp, key};
}

void Autoplay::Tap(int key) {
    if (tappedCount_ == static_cast<int>(tapped_.size())) return;
    Press(key);
    tapped_[tappedCount_++] = key;
}

void Autoplay::ReleaseHeld() {
    if (walkKey_) Release(walkKey_);
    walkKey_ = 0;
    walkLeft_ = 0;
}

std::span<const AutoplayAction> Autoplay::Step(const AutoplayView& view) {
    count_ = 0;
    // Last frame's taps go up first, so a key tapped again is a new press.
    for (int i = 0; i < tappedCount_; ++i) Release(tapped_[i]);
    tappedCount_ = 0;
    if (view.state != lastState_) {
        lastState_ = view.state;
        sameState_ = 0;
        menuWait_ = kMenuGapMin + Below(kMenuGapSpread);
    } else {
        ++sameState_;
    }
    if (!NameEntryState(view.state)) entryPlanned_ = false;

    switch (view.state) {
        case gsPlaying:
            Play();
            break;
        case gsPaused:
            Pause();
            break;
        case gsNextLevel:
        case gsSending:
            break;  // the game is busy; nothing to answer
        default:
            ReleaseHeld();
            Menu(view);
            break;
    }
    return {actions_.data(), static_cast<std::size_t>(count_)};
}

void Autoplay::Play() {
    if (!visiting_) {
        visiting_ = true;
        visitLeft_ = kVisitMin + Below(kVisitSpread);
    }
    if (--visitLeft_ <= 0) {
        ReleaseHeld();
        leaving_ = true;
        visiting_ = false;
        Tap(kKeyEscape);
        return;
    }
    if (Chance(4000)) {  // Escape, then think better of it
        ReleaseHeld();
        leaving_ = false;
        Tap(kKeyEscape);
        return;
    }
    if (Chance(2500)) {
        ReleaseHeld();
        pauseLeft_ = 20 + Below(300);
        Tap(Chance(2) ? kKeyP : kKeyPause);
        return;
    }
    if (--walkLeft_ <= 0) {
        // Mostly forwards, so levels get finished and the next one starts.
        const int roll = Below(10);
        const int key = roll < 6 ? kKeyRight : roll < 8 ? kKeyLeft : 0;
        if (walkKey_ && walkKey_ != key) Release(walkKey_);
        if (key && key != walkKey_) Press(key);
        walkKey_ = key;
        walkLeft_ = 15 + Below(150);
    }
    if (Chance(40)) Tap(kKeyUp);
    if (Chance(60)) Tap(Chance(2) ? kKeyLeftCtrl : kKeyRightCtrl);
    if (Chance(90)) Tap(kKeySpace);
    if (Chance(400)) Tap(kKeyDown);
}

void Autoplay::Pause() {
    ReleaseHeld();
    if (--pauseLeft_ <= 0) Tap(Chance(2) ? kKeyP : kKeyPause);
}

void Autoplay::Menu(const AutoplayView& view) {
    if (sameState_ >= kStuckFrames) {
        if (sameState_ % 50 == 0) Tap(kKeyEscape);
        return;
    }
    if (menuWait_ > 0) {
        --menuWait_;
        return;
    }
    menuWait_ = kMenuGapMin + Below(kMenuGapSpread);
    switch (view.state) {
        case gsMainMenu:
            visiting_ = leaving_ = false;
            // Now and then the long way: Start Game, then the start menu.
            if (Chance(8))
                Tap(kKeyEnter);
            else
                StartNext();
            break;
        case gsStartGameMenu: {
            const int roll = Below(10);
            Tap(roll < 5 ? kKeyEnter : roll < 8 ? kKeyUp : kKeyDown);
            break;
        }
        case gsConfirmExitToMenu:
            Answer(leaving_, view);
            break;
        case gsConfirmSendResult:
            Answer(sendResult_, view);
            break;
        case gsConnectFailed:
        case gsConfirmExitGame:
        case gsConfirmClearRecords:
            Answer(false, view);
            break;
        case gsNameEntry:
        case gsNameEntryName:
        case gsNameEntryCountry:
            NameEntry(view);
            break;
        default:
            Tap(kKeyEscape);  // the records, or any screen the player did not mean to open
            break;
    }
}

// Escape is No in every dialog; Yes needs the answer turned to it first.
void Autoplay::Answer(bool yes, const AutoplayView& view) {
    if (!yes)
        Tap(kKeyEscape);
    else if (!view.dialogYes)
        Tap(kKeyRight);
    else
        Tap(kKeyEnter);
}

void Autoplay::NameEntry(const AutoplayView& view) {
    if (!entryPlanned_) {  // just arrived: fill it in or not, send it or not
        entryPlanned_ = true;
        keepRecord_ = Below(3) != 0;
        sendResult_ = Chance(2);
        lettersLeft_ = Below(7);
    }
    if (!keepRecord_) {
        Tap(kKeyEscape);
    } else if (view.state == gsNameEntryName && lettersLeft_ > 0) {
        --lettersLeft_;
        Tap(kKeyA + Below(kKeyL - kKeyA + 1));
    } else if (view.entryFocus != 3) {
        Tap(kKeyDown);  // name, country, OK
    } else {
        Tap(kKeyEnter);
    }
}

void Autoplay::Shuffle() {
    for (int i = static_cast<int>(order_.size()) - 1; i > 0; --i) std::swap(order_[i], order_[Below(i + 1)]);
}

void Autoplay::StartNext() {
    if (next_ == 0) Shuffle();
    const int combo = order_[next_];
    next_ = (next_ + 1) % static_cast<int>(order_.size());
    if (count_ < static_cast<int>(actions_.size()))
        actions_[count_++] = {AutoplayAction::Start, 0, combo / kLevels + 1, combo % kLevels + 1};
    ++starts_;
}

}  // namespace gw
