// One builder per group of interface files; each adds its files and pictures.
#pragma once

#include "ui/ui_kit.h"

namespace gw::assetgen::ui {

void BuildBackground(const UiKit& kit, AssetSet& out);  // data/Background.dat
void BuildMainMenu(const UiKit& kit, AssetSet& out);    // data/MainMenu.dat
void BuildForms(const UiKit& kit, AssetSet& out);       // data/Forms.dat
void BuildHud(const UiKit& kit, AssetSet& out);         // Interface, Lifes, Numbers, ProgressBar
void BuildScreens(const UiKit& kit, AssetSet& out);     // loading.jpg, GameOver.png, cursor.png
void BuildHelpPages(const UiKit& kit, AssetSet& out);   // Over1.png .. Over5.png

}  // namespace gw::assetgen::ui
