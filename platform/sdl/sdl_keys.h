// SDL's keyboard to the DirectInput scan codes the game reads.
#pragma once

namespace gw {

// 0 for keys the game has no code for. Takes an SDL_Scancode.
int DirectInputCode(int sdlScancode);

}  // namespace gw
