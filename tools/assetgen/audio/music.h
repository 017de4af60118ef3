// Renders a score: loops as seamless stereo, jingles as mono one-shots.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/dsp.h"
#include "audio/score.h"

namespace gw::assetgen::audio {

// Interleaved stereo of exactly the loop's length. Notes and reverb that ring
// past the end are folded back onto the start, and the reverb runs through
// the loop twice keeping the second pass, so the last sample flows into the
// first as if the loop had been playing for ever. Throws without a loop.
std::vector<float> RenderLoop(const Score& score, std::uint64_t seed);

// Mono, from the first beat until every note and the reverb have died away.
Mono RenderOneShot(const Score& score, std::uint64_t seed);

}  // namespace gw::assetgen::audio
