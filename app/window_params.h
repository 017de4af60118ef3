// The window's place and the engine's start values, from the screen and the
// settings.
#pragma once

#include "platform/window_system.h"
#include "storage/settings.h"

#include <array>
#include <cstdint>
#include <string>

namespace gw {

struct TWindowParams {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    std::string className = "Game";
    std::string title = "Gravewake";
    std::uint32_t displayMode = 15360000;  // 800 x 600 x 32
    std::int32_t fullScreen = -1;
    std::int32_t engineWord4 = 0;
    std::int32_t engineWord6 = -1;
    std::uint8_t keepKey = 88;
};

// The client area is 800 x 600 under a caption, centred on the screen.
TWindowParams MakeWindowParams(ScreenSize screen, int captionHeight, const TSettings& settings);

// Full screen unless the setting says exactly 1 (a window).
inline std::int32_t FullScreenFlag(const TSettings& settings) { return settings.Windowed == 1 ? 0 : -1; }

using TEngineSettings = std::array<std::int32_t, 6>;
// Built afresh before every engine open; engine word 6 goes back to -1.
TEngineSettings MakeEngineSettings(TWindowParams& params);

}  // namespace gw
