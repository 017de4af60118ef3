// Render priorities of the game's quads: a higher one draws over a lower
// one, and quads of one priority in the order they were made. A button's
// glow takes the layer above its base.
#pragma once

namespace gw {

inline constexpr int kPriorityMenuBackdrop = 0;     // the menus' picture, under every panel
inline constexpr int kPriorityMainMenuButton = 1;   // the main menu's buttons, over the backdrop
inline constexpr int kPriorityPanel = 1;            // a screen's panel, over the backdrop
inline constexpr int kPriorityMenuPulse = 2;        // the backdrop's glowing signs, just over it
inline constexpr int kPriorityPanelPart = 2;        // headings, pages and buttons, over their panel
inline constexpr int kPriorityGameBackground = 10;  // the level's sky, under every actor
inline constexpr int kPriorityGrave = 12;           // scenery, behind all that moves
// A zombie or skeleton made again after an engine restart drops back to the
// graves' layer, behind the platforms; the witch keeps her own.
inline constexpr int kPriorityRebuiltWalker = 12;
inline constexpr int kPriorityPlatform = 15;       // one layer with the monsters: made earlier, drawn under
inline constexpr int kPriorityMonster = 15;        // in front of the graves, behind the pick-ups and the hero
inline constexpr int kPriorityHud = 16;            // the panel, its icons and digits, over the level
inline constexpr int kPriorityPickUp = 16;         // never hidden by a monster passing over it
inline constexpr int kPriorityHero = 17;           // the hero, his cord and stakes, over all he meets
inline constexpr int kPriorityGameOver = 18;       // over the level it ends
inline constexpr int kPriorityDeathSplash = 19;    // the red wash over everything, the game over too
inline constexpr int kPriorityNameEntry = 19;      // the name entry's panel, over the game it ends
inline constexpr int kPriorityNameEntryPart = 20;  // its fields' frames and its buttons
inline constexpr int kPriorityDialog = 20;         // the yes/no question, over the level it pauses
inline constexpr int kPriorityDialogButton = 21;   // its answers, over the dialog
inline constexpr int kPriorityLoading = 40;        // the loading picture covers the whole game
inline constexpr int kPriorityProgressBar = 41;    // the bar on the loading picture
// The cursor is the engine's one sprite and is drawn after every quad
// whatever this says; the number only orders sprites among themselves.
inline constexpr int kPriorityCursor = 1;

}  // namespace gw
