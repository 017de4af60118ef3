// The window's place and the engine's start values, from the screen and the
// settings.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/keyboard_key.h"
#include "platform/window_system.h"
#include "storage/settings.h"

namespace gw {

// Width x height x bits per pixel, the way the engine numbers a mode.
inline constexpr std::uint32_t kDisplayMode800x600x32 = 800 * 600 * 32;

struct TWindowParams {
    // The window with its caption, in screen pixels.
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::string className = "Game";                      // the desktop's name for the window's kind
    std::string title = "Gravewake";                     // the caption and the task bar's label
    std::uint32_t displayMode = kDisplayMode800x600x32;  // asked for; full screen keeps the desktop's mode
    std::int32_t fullScreen = -1;                        // -1 full screen, 0 a window
    std::int32_t engineWord4 = 0;                        // handed to the engine as it is; nothing reads it
    std::int32_t engineWord6 = -1;                       // for the next open only: -1 again once handed over
    std::uint8_t keepKey = kKeyF12;  // the Keep Key as the settings held it when last looked at
};

// The client area is 800 x 600 under a caption, centred on the screen.
TWindowParams MakeWindowParams(ScreenSize screen, int captionHeight, const TSettings& settings);

// Full screen unless the setting says exactly 1 (a window).
inline std::int32_t FullScreenFlag(const TSettings& settings) {
    return settings.Windowed == 1 ? 0 : -1;
}

// The six words i3ImpactSettings takes, in the engine's order.
struct TEngineSettings {
    std::int32_t word1 = 0;        // always 0; kept so the others stay in their places
    std::int32_t word2 = 0;        // always 0, likewise
    std::int32_t displayMode = 0;  // TWindowParams::displayMode, passed through
    std::int32_t word4 = 0;        // TWindowParams::engineWord4, passed through
    std::int32_t fullScreen = 0;   // non-zero: full screen, the one word the engine acts on
    std::int32_t word6 = 0;        // TWindowParams::engineWord6, passed through

    std::array<std::int32_t, 6> Words() const {
        return {word1, word2, displayMode, word4, fullScreen, word6};
    }
};

// Built afresh before every engine open; engine word 6 goes back to -1.
TEngineSettings MakeEngineSettings(TWindowParams& params);

}  // namespace gw
