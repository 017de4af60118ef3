/*
 * Feeds SDL's controller events into one PadPresser per open pad, which turns them into key
 * presses on the shared input sink. Handle is the entry point: it adds and removes pads as SDL
 * announces them and routes buttons and the left stick by the pad's instance id. Its result tells
 * the caller whether the event belonged to a pad and whether an open pad went away. Presses use
 * the layout held in layout_ at that moment.
 */
#include "platform/sdl/sdl_gamepads.h"

#include <SDL.h>

#include "platform/log.h"

namespace gw {

namespace {

PadControl ControlOfButton(Uint8 button, bool& known) {
    known = true;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadControl::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadControl::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadControl::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadControl::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadControl::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadControl::Start;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadControl::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadControl::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadControl::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadControl::DpadRight;
        default:
            // Count is a mere filler here; callers must look at known first.
            known = false;
            return PadControl::Count;
    }
}

}  // namespace

SdlGamepads::SdlGamepads(InputSink& input) : input_(input) {
    // SDL reads its built-in mappings and SDL_GAMECONTROLLERCONFIG(_FILE) here.
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Not fatal: the object still works, with no pads in it.
    if (!ready_) LogLine("no gamepads (%s)", SDL_GetError());
}

SdlGamepads::~SdlGamepads() {
    // Controllers are closed while the subsystem they belong to is still running.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
    // SDL counts subsystem starts, so a failed start must not be paired with a quit.
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SdlGamepads::Outcome SdlGamepads::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index; in the other events handled here it is an
            // instance id.
            Add(e.cdevice.which);
            return Outcome::Handled;
        case SDL_CONTROLLERDEVICEREMOVED:
            // A pad that never opened has no entry. Remove relies on this test, since it uses what
            // it finds unchecked.
            if (!pads_.count(e.cdevice.which)) return Outcome::Handled;
            Remove(e.cdevice.which);
            return Outcome::PadRemoved;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = pads_.find(e.cbutton.which);
            bool known = false;
            const PadControl control = ControlOfButton(e.cbutton.button, known);
            // Buttons without a control, and events from pads not in the map, are swallowed but
            // still reported as handled.
            if (it != pads_.end() && known)
                it->second.keys.Set(control, e.type == SDL_CONTROLLERBUTTONDOWN, layout_);
            return Outcome::Handled;
        }
        case SDL_CONTROLLERAXISMOTION: {
            auto it = pads_.find(e.caxis.which);
            if (it == pads_.end()) return Outcome::Handled;
            // SDL's vertical axis grows downwards, so the negative control is left here and up
            // below. Other axes press nothing.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                it->second.keys.Stick(PadControl::StickLeft, PadControl::StickRight, e.caxis.value, layout_);
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                it->second.keys.Stick(PadControl::StickUp, PadControl::StickDown, e.caxis.value, layout_);
            return Outcome::Handled;
        }
        default:
            return Outcome::NotAPadEvent;
    }
}

void SdlGamepads::Add(int deviceIndex) {
    // SDL may announce a pad twice (present at start-up and plugged in).
    if (pads_.count(SDL_JoystickGetDeviceInstanceID(deviceIndex))) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        LogLine("cannot open the gamepad %d (%s)", deviceIndex, SDL_GetError());
        return;
    }
    // Device indices shift as pads come and go; the instance id stays with this connection and is
    // what later events carry.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // The entry now owns the controller, which Remove or the destructor closes.
    pads_.emplace(id, Pad{controller, PadPresser(input_)});
}

void SdlGamepads::Remove(std::int32_t instance) {
    auto it = pads_.find(instance);
    // Must come before the erase: the presser alone knows which keys this pad holds, and they
    // would otherwise stay down.
    it->second.keys.ReleaseAll();
    SDL_GameControllerClose(it->second.controller);
    pads_.erase(it);
}

}  // namespace gw
