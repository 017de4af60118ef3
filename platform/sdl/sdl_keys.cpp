#include "platform/sdl/sdl_keys.h"

#include <SDL_scancode.h>

#include <array>
#include <utility>

namespace gw {
namespace {

std::array<unsigned char, SDL_NUM_SCANCODES> Build() {
    std::array<unsigned char, SDL_NUM_SCANCODES> t{};
    const std::pair<SDL_Scancode, int> keys[] = {
        {SDL_SCANCODE_ESCAPE, 1},        {SDL_SCANCODE_MINUS, 12},
        {SDL_SCANCODE_EQUALS, 13},       {SDL_SCANCODE_BACKSPACE, 14},
        {SDL_SCANCODE_TAB, 15},          {SDL_SCANCODE_LEFTBRACKET, 26},
        {SDL_SCANCODE_RIGHTBRACKET, 27}, {SDL_SCANCODE_RETURN, 28},
        {SDL_SCANCODE_LCTRL, 29},        {SDL_SCANCODE_SEMICOLON, 39},
        {SDL_SCANCODE_APOSTROPHE, 40},   {SDL_SCANCODE_GRAVE, 41},
        {SDL_SCANCODE_LSHIFT, 42},       {SDL_SCANCODE_BACKSLASH, 43},
        {SDL_SCANCODE_COMMA, 51},        {SDL_SCANCODE_PERIOD, 52},
        {SDL_SCANCODE_SLASH, 53},        {SDL_SCANCODE_RSHIFT, 54},
        {SDL_SCANCODE_KP_MULTIPLY, 55},  {SDL_SCANCODE_LALT, 56},
        {SDL_SCANCODE_SPACE, 57},        {SDL_SCANCODE_CAPSLOCK, 58},
        {SDL_SCANCODE_NUMLOCKCLEAR, 69}, {SDL_SCANCODE_SCROLLLOCK, 70},
        {SDL_SCANCODE_KP_7, 71},         {SDL_SCANCODE_KP_8, 72},
        {SDL_SCANCODE_KP_9, 73},         {SDL_SCANCODE_KP_MINUS, 74},
        {SDL_SCANCODE_KP_4, 75},         {SDL_SCANCODE_KP_5, 76},
        {SDL_SCANCODE_KP_6, 77},         {SDL_SCANCODE_KP_PLUS, 78},
        {SDL_SCANCODE_KP_1, 79},         {SDL_SCANCODE_KP_2, 80},
        {SDL_SCANCODE_KP_3, 81},         {SDL_SCANCODE_KP_0, 82},
        {SDL_SCANCODE_KP_PERIOD, 83},    {SDL_SCANCODE_NONUSBACKSLASH, 86},
        {SDL_SCANCODE_F11, 87},          {SDL_SCANCODE_F12, 88},
        {SDL_SCANCODE_KP_ENTER, 156},    {SDL_SCANCODE_RCTRL, 157},
        {SDL_SCANCODE_KP_DIVIDE, 181},   {SDL_SCANCODE_PRINTSCREEN, 183},
        {SDL_SCANCODE_RALT, 184},        {SDL_SCANCODE_PAUSE, 197},
        {SDL_SCANCODE_HOME, 199},        {SDL_SCANCODE_UP, 200},
        {SDL_SCANCODE_PAGEUP, 201},      {SDL_SCANCODE_LEFT, 203},
        {SDL_SCANCODE_RIGHT, 205},       {SDL_SCANCODE_END, 207},
        {SDL_SCANCODE_DOWN, 208},        {SDL_SCANCODE_PAGEDOWN, 209},
        {SDL_SCANCODE_INSERT, 210},      {SDL_SCANCODE_DELETE, 211},
        {SDL_SCANCODE_LGUI, 219},        {SDL_SCANCODE_RGUI, 220},
        {SDL_SCANCODE_APPLICATION, 221}, {SDL_SCANCODE_POWER, 222},
        {SDL_SCANCODE_SLEEP, 223},
    };
    for (auto [sdl, dik] : keys) t[sdl] = static_cast<unsigned char>(dik);
    // 1..9, 0 are 2..11.
    for (int i = 0; i < 10; ++i) t[SDL_SCANCODE_1 + i] = static_cast<unsigned char>(2 + i);
    const SDL_Scancode rows[3][10] = {
        {SDL_SCANCODE_Q, SDL_SCANCODE_W, SDL_SCANCODE_E, SDL_SCANCODE_R, SDL_SCANCODE_T, SDL_SCANCODE_Y,
         SDL_SCANCODE_U, SDL_SCANCODE_I, SDL_SCANCODE_O, SDL_SCANCODE_P},
        {SDL_SCANCODE_A, SDL_SCANCODE_S, SDL_SCANCODE_D, SDL_SCANCODE_F, SDL_SCANCODE_G, SDL_SCANCODE_H,
         SDL_SCANCODE_J, SDL_SCANCODE_K, SDL_SCANCODE_L, SDL_SCANCODE_UNKNOWN},
        {SDL_SCANCODE_Z, SDL_SCANCODE_X, SDL_SCANCODE_C, SDL_SCANCODE_V, SDL_SCANCODE_B, SDL_SCANCODE_N,
         SDL_SCANCODE_M, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN},
    };
    const int starts[3] = {16, 30, 44};
    for (int r = 0; r < 3; ++r)
        for (int i = 0; i < 10 && rows[r][i] != SDL_SCANCODE_UNKNOWN; ++i)
            t[rows[r][i]] = static_cast<unsigned char>(starts[r] + i);
    for (int i = 0; i < 10; ++i) t[SDL_SCANCODE_F1 + i] = static_cast<unsigned char>(59 + i);
    return t;
}

}  // namespace

int DirectInputCode(int sdlScancode) {
    static const auto table = Build();
    if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES) return 0;
    return table[static_cast<std::size_t>(sdlScancode)];
}

}  // namespace gw
