// Frame tables of the monster packs: for each facing a run of walking,
// attacking and dying frames, each with the size the game shows it at.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "actors/pack_writer.h"
#include "common/canvas.h"

namespace gw::assetgen {

struct FrameRun {
    int count;
    int width, height;
};

// Draws frame `index` of run `run` facing right; the pack mirrors it for the
// left facing. Left-facing entries come first, as the game reads them.
using FrameDrawer = std::function<void(cairo_t* cr, int run, int index, int width, int height)>;

void BuildMonsterPack(AssetSet& out, const std::string& name, const std::vector<FrameRun>& runs,
                      const FrameDrawer& draw);

}  // namespace gw::assetgen
