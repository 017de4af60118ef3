#include "app/window_params.h"

namespace gw {

TWindowParams MakeWindowParams(ScreenSize screen, int captionHeight, const TSettings& settings) {
    TWindowParams p;
    p.left = screen.width / 2 - 400;
    p.top = screen.height / 2 - 300;
    p.right = screen.width / 2 + 400;
    p.bottom = screen.height / 2 + 300 + captionHeight;
    p.fullScreen = FullScreenFlag(settings);
    p.keepKey = settings.KeepKeyCode;
    return p;
}

TEngineSettings MakeEngineSettings(TWindowParams& params) {
    TEngineSettings s{0, 0, static_cast<std::int32_t>(params.displayMode), params.engineWord4, params.fullScreen,
                      params.engineWord6};
    params.engineWord6 = -1;
    return s;
}

}  // namespace gw
