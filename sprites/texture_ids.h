// Texture ids of the pictures read from packs. Textures made with one id
// share one decoded image, so an id names exactly one pack entry everywhere:
// each pack's pictures take a base of their own plus the entry number, and
// the ranges below never overlap. The menus' pictures (Forms.dat in
// menus/form_pictures.h, MainMenu.dat in menus/main_menu.cpp) take
// 1000001..1000003, 1000010..1000021, 1001400..1001443, 1001904..1001915
// and 1002050.
#pragma once

#include <cstdint>

namespace gw {

inline constexpr std::int32_t kMenuBackdropId = 1000005;  // Background.dat entry 3
inline constexpr std::int32_t kMenuPulse1Id = 1000007;    // Background.dat entry 0
inline constexpr std::int32_t kHeroIdBase = 1001000;      // + Hero.dat entry 0..35: body, cord, stakes
inline constexpr std::int32_t kMenuPulse2Id = 1001444;    // Background.dat entry 1
inline constexpr std::int32_t kMenuPulse3Id = 1001445;    // Background.dat entry 2
inline constexpr std::int32_t kGameBackIdBase = 1001451;  // + GameBack.dat entry 0..3, the four sky tiles
inline constexpr std::int32_t kHudPanelId = 1001500;      // Interface.dat entry 0
// + health 1..5; Interface.dat keeps the health pictures from full (entry 1)
// to the last step (entry 5).
inline constexpr std::int32_t kHealthIdBase = 1001501;
inline constexpr std::int32_t kProgressIdBase = 1001601;  // + ProgressBar.dat entry 0..9
inline constexpr std::int32_t kZombieIdBase = 1001700;    // + Zombie.dat entry 0..17
inline constexpr std::int32_t kPlatformIdBase = 1001800;  // + Platforms.dat entry 0..1
inline constexpr std::int32_t kWitchIdBase = 1001850;     // + Witch.dat entry 0..11
inline constexpr std::int32_t kSkeletIdBase = 1001920;    // + Skelet.dat entry 0..19
inline constexpr std::int32_t kGraveIdBase = 1002005;     // + Graves.dat entry 0..1
inline constexpr std::int32_t kLivesIdBase = 1002020;     // + Lifes.dat entry 0..2
inline constexpr std::int32_t kDigitIdBase = 1002030;     // + Numbers.dat entry 0..9

}  // namespace gw
