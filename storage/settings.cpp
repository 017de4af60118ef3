/*
 * Converts the options to and from their 18-byte record at fixed offsets; both directions must use
 * the same ones.
 */
#include "storage/settings.h"

#include "storage/little_endian.h"

namespace gw {

SettingsBytes ToBytes(const TSettings& settings) {
    SettingsBytes b{};
    b[0] = settings.Windowed;
    b[1] = settings.SoundOn;
    b[2] = settings.MusicOn;
    // One length byte and ten characters fill offsets 3..13, so the key code follows at 14.
    PutShortString(b, 3, settings.Country);
    b[14] = settings.KeepKeyCode;
    b[15] = settings.KeepKeyShift;
    b[16] = settings.KeepKeyAlt;
    b[17] = settings.KeepKeyCtrl;
    return b;
}

TSettings SettingsFromBytes(const SettingsBytes& bytes) {
    TSettings s;
    s.Windowed = bytes[0];
    s.SoundOn = bytes[1];
    s.MusicOn = bytes[2];
    GetShortString(bytes, 3, s.Country);
    s.KeepKeyCode = bytes[14];
    s.KeepKeyShift = bytes[15];
    s.KeepKeyAlt = bytes[16];
    s.KeepKeyCtrl = bytes[17];
    return s;
}

}  // namespace gw
