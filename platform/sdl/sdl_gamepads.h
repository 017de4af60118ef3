// Gamepads through SDL_GameController: SDL's own mapping database (and
// SDL_GAMECONTROLLERCONFIG_FILE), hot-plugging, and every button or stick
// turned into the keys of the layout on screen, fed to the keyboard's sink.
#pragma once

#include <cstdint>
#include <map>

#include "platform/pad_presser.h"
#include "platform/window_system.h"

union SDL_Event;
struct _SDL_GameController;

namespace gw {

class SdlGamepads {
public:
    // Pads plugged in before this arrive as events, like those plugged in later.
    explicit SdlGamepads(InputSink& input);
    ~SdlGamepads();
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;

    enum class Outcome { NotAPadEvent, Handled, PadRemoved };
    Outcome Handle(const SDL_Event& event);

    // A control held across a change keeps its key until it is let go.
    void SetLayout(PadLayout layout) { layout_ = layout; }
    std::size_t Count() const { return pads_.size(); }

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        PadPresser keys;
    };
    void Add(int deviceIndex);
    void Remove(std::int32_t instance);

    InputSink& input_;
    bool ready_ = false;
    PadLayout layout_ = PadLayout::Menus;
    std::map<std::int32_t, Pad> pads_;  // by joystick instance id
};

}  // namespace gw
