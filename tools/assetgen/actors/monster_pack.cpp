/*
 * Builds a two-facing monster pack by running one drawing callback over every frame of every run,
 * once for each facing.
 */
#include "actors/monster_pack.h"

#include "actors/figure.h"

namespace gw::assetgen {

void BuildMonsterPack(AssetSet& out, const std::string& name, const std::vector<FrameRun>& runs,
                      const FrameDrawer& draw) {
    int perFacing = 0;
    for (const FrameRun& run : runs) perFacing += run.count;
    PackWriter pack(name, 2 * perFacing);
    for (int facing = 0; facing < 2; ++facing) {
        // Runs are laid end to end within a facing. Counts of 4, 2 and 3 put left-facing frames at
        // 0-8 and right-facing ones at 9-17.
        int entry = facing * perFacing;
        for (std::size_t r = 0; r < runs.size(); ++r)
            for (int i = 0; i < runs[r].count; ++i, ++entry) {
                Canvas canvas(runs[r].width, runs[r].height);
                FaceDirection(canvas.cr(), runs[r].width, facing == 1);
                draw(canvas.cr(), static_cast<int>(r), i, runs[r].width, runs[r].height);
                pack.Set(entry, canvas.Finish(""), runs[r].width, runs[r].height);
            }
    }
    pack.AddTo(out);
}

}  // namespace gw::assetgen
