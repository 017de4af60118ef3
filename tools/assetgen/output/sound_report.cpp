/*
 * Turns measured sound levels into a fixed-width text table, a heading first and then a row per
 * sound in the order given.
 */
#include <cstdio>

#include "output/review.h"

namespace gw::assetgen {

std::string FormatSoundReport(const std::vector<SoundRecord>& sounds) {
    std::string out = "name                              seconds   peak dBFS   RMS dBFS\n";
    for (const SoundRecord& s : sounds) {
        char line[256];
        // A name over 32 characters is not cut to fit; it pushes the numbers right.
        std::snprintf(line, sizeof line, "%-32s %8.3f %11.2f %10.2f\n", s.name.c_str(), s.seconds, s.peakDbfs,
                      s.rmsDbfs);
        out += line;
    }
    return out;
}

}  // namespace gw::assetgen
