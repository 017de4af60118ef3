// The options as kept in "data\settings.dat": one 18-byte record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/keyboard_key.h"
#include "storage/short_string.h"

namespace gw {

// The member initialisers are the defaults of a newly created file.
struct TSettings {
    std::uint8_t Windowed = 1;  // 1 = window, anything else = full screen
    std::uint8_t SoundOn = 1;
    std::uint8_t MusicOn = 1;
    TShortString<10> Country;
    std::uint8_t KeepKeyCode = kKeyF12;
    std::uint8_t KeepKeyShift = 0;
    std::uint8_t KeepKeyAlt = 0;
    std::uint8_t KeepKeyCtrl = 0;

    friend bool operator==(const TSettings&, const TSettings&) = default;
};

inline constexpr std::size_t kSettingsBytes = 18;
using SettingsBytes = std::array<std::uint8_t, kSettingsBytes>;

SettingsBytes ToBytes(const TSettings& settings);
TSettings SettingsFromBytes(const SettingsBytes& bytes);

}  // namespace gw
