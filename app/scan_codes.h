// Keyboard scan codes (the DirectInput numbering the game uses) and the
// Windows virtual-key codes of the same keys on the US layout, which the
// desktop's hot keys are given in.
#pragma once

#include <array>
#include <cstdint>

namespace gw {

using ScanCodeTable = std::array<std::uint8_t, 256>;

// Codes without a key stay 0.
const ScanCodeTable& ScanCodeToVirtualKey();

}  // namespace gw
