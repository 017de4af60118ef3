// One target per reader of outside bytes, chosen at build time by
// GW_FUZZ_TARGET; each must survive any input and keep its promises.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/dds_file.h"
#include "engine/core/font_format.h"
#include "engine/core/image_probe.h"
#include "engine/core/mesh_file.h"
#include "engine/core/wav_file.h"
#include "fuzz/fuzz_input.h"
#include "online/protocol.h"
#include "runs/run_file.h"
#include "sprites/texture_pack.h"
#include "storage/records.h"
#include "storage/saved_state.h"
#include "storage/settings.h"
#include "tools/headless/input_script.h"

using namespace gw;
using namespace gw::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
#if GW_FUZZ_TARGET == 1  // the quad mesh
    if (auto mesh = ParseMeshFile(Text(data, size)))
        Require(mesh->minX <= mesh->maxX || mesh->minX != mesh->minX);
#elif GW_FUZZ_TARGET == 2   // DDS pictures
    if (auto image = ParseDds(Bytes(data, size)))
        Require(image->pixels.size() == std::size_t(image->width) * std::size_t(image->height) * 4);
#elif GW_FUZZ_TARGET == 3   // WAV sounds
    ParseWav(Bytes(data, size));
#elif GW_FUZZ_TARGET == 4   // our bitmap fonts
    if (auto font = ParseFontFile(Bytes(data, size))) {
        std::vector<GlyphQuad> quads;
        LayoutText(*font, "Exit The Game? \x80\xff", 0, 0, 1, 1, 0.1f, true, &quads);
    }
#elif GW_FUZZ_TARGET == 5   // PNG and JPEG sizes
    if (auto s = ProbeImageSize(Bytes(data, size))) Require(s->width > 0 && s->height > 0);
#elif GW_FUZZ_TARGET == 6   // settings, records and saved state keep every byte
    const auto settings = Record<kSettingsBytes>(data, size);
    Require(ToBytes(SettingsFromBytes(settings)) == settings);
    const auto records = Record<kRecordsBytes>(data, size);
    Require(ToBytes(RecordsFromBytes(records)) == records);
    const auto saved = Record<kSavedStateBytes>(data, size);
    Require(ToBytes(SavedStateFromBytes(saved)) == saved);
#elif GW_FUZZ_TARGET == 7   // the headless runner's input script
    std::string error;
    if (!ParseInputScript(std::string(Text(data, size)), error)) Require(!error.empty());
#elif GW_FUZZ_TARGET == 8   // the score server's first answer
    const std::string_view answer = Text(data, size);
    const std::string nonce = protocol::NonceOf(answer);
    Require(nonce.find('|') == std::string::npos);
    Require(protocol::IsOk(answer) == (answer.substr(0, 2) == "OK"));
#elif GW_FUZZ_TARGET == 9   // the score server's decoding of a submission
    const std::string_view symbols = Text(data, size);
    if (auto payload = protocol::Unpack(symbols)) {
        Require(protocol::Pack(*payload) == symbols);
        if (auto result = protocol::ParsePayload(*payload))
            Require(protocol::BuildPayload(*result) == *payload);
    }
#elif GW_FUZZ_TARGET == 10  // texture packs, read from a file as the game does
    static const std::filesystem::path dir = [] {
        char name[] = "/tmp/gw-fuzz-pack-XXXXXX";
        return std::filesystem::path(mkdtemp(name));
    }();
    std::ofstream(dir / "p.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    const GamePaths paths(dir);
    for (std::int64_t i = 0; i <= std::int64_t(size / 8) && i < 64; ++i)
        Require(ReadPackEntry(paths, "p.dat", i).size() <= size);
#elif GW_FUZZ_TARGET == 11  // recorded runs: a run read whole plays every frame, and writes back the same
    {
        // The frames' decoder on any bytes, as if a checksum had let them through.
        static RunFrame any;
        ByteSource in(Bytes(data, size));
        FrameCodecState state;
        while (!in.AtEnd() && DecodeFrame(in, any, state).empty()) Require(any.inputCount <= kInputCodes);
    }
    const RunReadResult r = ReadRun(Bytes(data, size));
    Require((r.error == RunError::None) == r.message.empty());
    if (r.error == RunError::None) {
        static RunFrame frame;
        static RunWriter writer;
        RunFrameReader reader(r.run);
        writer.Begin(r.run.header);
        for (std::uint32_t i = 0; i < r.run.frames; ++i) {
            Require(reader.Next(frame));
            Require(writer.AddFrame(frame));
        }
        Require(!reader.Next(frame));
        writer.CarryChecks(r.run);
        const auto again = writer.Finish(r.run.trailer);
        Require(again.has_value());
        const RunReadResult r2 = ReadRun(*again);
        Require(r2.error == RunError::None && r2.run.frames == r.run.frames &&
                r2.run.trailer.score == r.run.trailer.score && CheckCount(r2.run) == CheckCount(r.run));
        for (std::size_t i = 0; i < CheckCount(r.run); ++i) Require(CheckAt(r2.run, i) == CheckAt(r.run, i));
    }
#else
#error "GW_FUZZ_TARGET names no reader"
#endif
    return 0;
}
