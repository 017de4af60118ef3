// Every menu and HUD picture of the game.
#include <filesystem>

#include "common/asset_set.h"
#include "ui/ui_builders.h"

#ifndef GW_ASSETS_DIR
#error "GW_ASSETS_DIR must name the assets folder"
#endif

namespace gw::assetgen {

// The fonts and labels are loaded once, before the kit built from them, and each builder gets that
// same kit and the same output set, so wording and lettering come from one source.
void GenerateInterfacePictures(AssetSet& out) {
    const ui::UiFonts fonts;
    const ui::Labels labels = ui::Labels::Load(std::filesystem::path(GW_ASSETS_DIR) / "ui" / "labels.txt");
    const ui::UiKit kit{fonts, labels};
    ui::BuildBackground(kit, out);
    ui::BuildMainMenu(kit, out);
    ui::BuildForms(kit, out);
    ui::BuildHud(kit, out);
    ui::BuildScreens(kit, out);
    ui::BuildHelpPages(kit, out);
}

}  // namespace gw::assetgen
