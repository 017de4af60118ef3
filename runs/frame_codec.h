// One frame to bytes and back. Both sides keep the same running state, so a
// frame is written as how it differs from what the last ones predict: mostly
// two bytes.
#pragma once

#include <string_view>

#include "runs/byte_codec.h"
#include "runs/run_format.h"

namespace gw {

struct FrameCodecState {
    std::uint32_t firstTick = 0;
    std::int64_t tickStep = 0;
    std::uint32_t tickCount = 0;  // readings of a frame that read one tick value
    std::int64_t firstCounter = 0;
    std::int64_t counterStep = 0;
    std::int64_t counterFrequency = 0;  // the header's
    PointerState pointer;
};

void EncodeFrame(ByteSink& out, const RunFrame& frame, FrameCodecState& state);
// Fills `frame`; on bad bytes returns what is wrong (empty when all is well).
std::string_view DecodeFrame(ByteSource& in, RunFrame& frame, FrameCodecState& state);

}  // namespace gw
