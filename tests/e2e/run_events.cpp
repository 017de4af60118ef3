// Says what a run holds beyond its clock: how it ended, and each window
// message and key press with the frame it came in, one a line, so a script
// can tell the events it caused were recorded inside the game.
//   run_events FILE
// Prints "end N score S", then "frame F message KIND PARAM" and "frame F press CODE".
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "runs/run_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: run_events FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const gw::RunReadResult read = gw::ReadRun(bytes);
    if (read.error != gw::RunError::None) {
        std::fprintf(stderr, "%s: %s\n", argv[1], read.message.c_str());
        return 3;
    }
    std::printf("end %d score %d\n", static_cast<int>(read.run.trailer.end), read.run.trailer.score);
    gw::RunFrameReader reader(read.run);
    auto frame = std::make_unique<gw::RunFrame>();
    for (std::uint32_t f = 0; reader.Next(*frame); ++f) {
        for (std::uint8_t i = 0; i < frame->messageCount; ++i)
            std::printf("frame %u message %d %d\n", f, frame->messages[i].kind, frame->messages[i].param);
        for (std::uint16_t i = 0; i < frame->inputCount; ++i)
            if (frame->input[i].change & gw::kInputPressed)
                std::printf("frame %u press %d\n", f, frame->input[i].code);
    }
    return reader.Left() == 0 ? 0 : 3;
}
