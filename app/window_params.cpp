/*
 * Works out the window rectangle around the screen's centre and packs the engine's start words.
 */
#include "app/window_params.h"

namespace gw {

TWindowParams MakeWindowParams(ScreenSize screen, int captionHeight, const TSettings& settings) {
    TWindowParams p;
    // On a 1920 x 1080 screen with a caption of 30: left 560, top 240, right 1360, bottom 870.
    p.left = screen.width / 2 - 400;
    p.top = screen.height / 2 - 300;
    p.right = screen.width / 2 + 400;
    p.bottom = screen.height / 2 + 300 + captionHeight;
    p.fullScreen = FullScreenFlag(settings);
    p.keepKey = settings.KeepKeyCode;
    return p;
}

TEngineSettings MakeEngineSettings(TWindowParams& params) {
    TEngineSettings s;
    s.displayMode = static_cast<std::int32_t>(params.displayMode);
    s.word4 = params.engineWord4;
    s.fullScreen = params.fullScreen;
    s.word6 = params.engineWord6;
    // Only after the copy above, or the caller's value would be lost.
    params.engineWord6 = -1;
    return s;
}

}  // namespace gw
