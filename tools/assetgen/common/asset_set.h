// What each generator module hands to the asset generator's main: finished
// files for the game folder, plus the pictures and sounds for the review aids.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gw::assetgen {

// One picture as drawn, before encoding (RGBA, 8 bits a channel, row-major,
// straight alpha). The contact sheet shows it labelled with `label`.
struct PictureRecord {
    std::string label;  // e.g. "Hero.dat #13" or "cursor.png"
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

struct SoundRecord {
    std::string name;  // file name as the game opens it
    double seconds = 0, peakDbfs = 0, rmsDbfs = 0;
};

struct AssetFile {
    std::string path;  // relative to the game folder, '/' separated, exact case
    std::vector<std::uint8_t> bytes;
};

struct AssetSet {
    std::vector<AssetFile> files;
    std::vector<AssetFile> desktop;  // not the game's: the desktop's icons, for the install
    std::vector<PictureRecord> pictures;
    std::vector<SoundRecord> sounds;
};

// Each module fills the set with its files. Every module is deterministic:
// the same sources give the same bytes.
void GenerateActorPictures(AssetSet& out);      // tools/assetgen/actors/
void GenerateInterfacePictures(AssetSet& out);  // tools/assetgen/ui/
void GenerateSounds(AssetSet& out);             // tools/assetgen/audio/
void GenerateFonts(AssetSet& out);              // tools/assetgen/fonts/
void GenerateIcon(AssetSet& out);               // tools/assetgen/icon/

}  // namespace gw::assetgen
