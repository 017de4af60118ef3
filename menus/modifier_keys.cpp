/*
 * Reads the held state from the engine on each call and keeps none of its own, so an answer holds
 * only for the moment it is asked. IsModifierKey needs no engine: it sorts a scan code alone, held
 * or not.
 */
#include "menus/modifier_keys.h"

#include "engine/engine.h"
#include "platform/keyboard_key.h"

namespace gw {

bool AltHeld(const Engine& engine) {
    return engine.iKeyDown(kKeyLeftAlt) || engine.iKeyDown(kKeyRightAlt);
}

bool CtrlHeld(const Engine& engine) {
    return engine.iKeyDown(kKeyLeftCtrl) || engine.iKeyDown(kKeyRightCtrl);
}

bool ShiftHeld(const Engine& engine) {
    return engine.iKeyDown(kKeyLeftShift) || engine.iKeyDown(kKeyRightShift);
}

bool IsModifierKey(int scanCode) {
    switch (scanCode) {
        case kKeyLeftShift:
        case kKeyRightShift:
        case kKeyLeftCtrl:
        case kKeyRightCtrl:
        case kKeyLeftAlt:
        case kKeyRightAlt:
            return true;
        default:
            return false;
    }
}

}  // namespace gw
