// The fade of a menu panel: opening takes it from 1 to 100 and closing from
// 99 to 0, 2 a frame; at 0 or 100 it rests.
#pragma once

namespace gw {

struct PanelFade {
    bool Shown = false;
    int Fade = 0;  // opacity in percent

    void Open() {
        Shown = true;
        Fade = 1;
    }
    // A panel that is fully open starts fading out at once.
    void Close() {
        Shown = false;
        if (Fade == 100) Fade = 99;
    }
    // One frame of the fade; true when the opacity moved and must be applied.
    bool Step() {
        if (Fade <= 0 || Fade >= 100) return false;
        Fade += Shown ? 2 : -2;
        if (Fade < 0) Fade = 0;
        if (Fade > 100) Fade = 100;
        return true;
    }
    float Alpha() const { return static_cast<float>(Fade) / 100.0f; }
};

}  // namespace gw
