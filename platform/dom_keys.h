// A browser's keys (KeyboardEvent.code: "KeyA", "ArrowUp", "Enter") as the
// DirectInput scan codes the game reads. Pure, so it is tested natively.
#pragma once

#include <span>
#include <string_view>

namespace gw {

struct DomKey {
    std::string_view code;
    int key;  // a KeyboardKey
};

// Every code the game has a key for.
std::span<const DomKey> DomKeys();

// kKeyNone for a code the game has no key for.
int DirectInputCodeOfDomCode(std::string_view code);

}  // namespace gw
