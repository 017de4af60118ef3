// Writes a draw list out as C++ that makes the same picture with bare SDL
// calls: every value worked out beforehand, quads that cannot show left out,
// a texture's modulation set only where it changes.
#pragma once

#include <string>

#include "bench/frame/draw_list.h"
#include "bench/frame/generated_frame.h"

namespace gw::bench {

// `frame` fills the header fields (name, type, level, seed, frame); the
// source defines `symbol` as a GeneratedFrame.
std::string GenerateBareSdl(const DrawList& list, const GeneratedFrame& frame, const std::string& symbol);

}  // namespace gw::bench
