// The review aids: every picture on one labelled sheet, every sound's levels
// in a table.
#pragma once

#include <string>
#include <vector>

#include "common/asset_set.h"

namespace gw::assetgen {

// Pictures are scaled down (never up) to fit equal cells, in the order given.
PictureRecord BuildContactSheet(const std::vector<PictureRecord>& pictures);

// One line per sound: name, seconds, peak dBFS, RMS dBFS.
std::string FormatSoundReport(const std::vector<SoundRecord>& sounds);

}  // namespace gw::assetgen
