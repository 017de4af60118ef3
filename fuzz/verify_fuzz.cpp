// The whole check of a short run, as a server makes it: read the run, play
// it from the game's start-up on null devices, compare the end with its
// claim. The game's data come from the folder in GW_GAME_DIR.
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "runs/run_file.h"
#include "runs/run_recorder.h"
#include "tools/headless/run_files.h"

using namespace gw;
using namespace gw::fuzz;

namespace {

// Longer runs spend the fuzzer's time playing instead of checking.
constexpr std::uint32_t kMaxFrames = 600;
constexpr std::size_t kVersionAt = 6;  // after the magic and the format
constexpr std::size_t kCrcBytes = 4;

const std::filesystem::path& GameDir() {
    static const std::filesystem::path dir = [] {
        const char* d = std::getenv("GW_GAME_DIR");
        std::error_code ec;
        if (!d || !std::filesystem::is_directory(std::filesystem::path(d) / "data", ec)) {
            std::fprintf(stderr, "fuzz_verify: GW_GAME_DIR must name a built game folder\n");
            std::exit(2);
        }
        return std::filesystem::path(d);
    }();
    return dir;
}

// As an honest recorder of this build would: its version, and a checksum of
// the bytes. Otherwise nearly every mutation stops at the reader, which a
// target of its own already covers.
void Stamp(std::vector<std::uint8_t>& run) {
    if (run.size() < kVersionAt + 8 + kCrcBytes) return;
    const std::uint64_t version = SimulationVersion();
    for (std::size_t i = 0; i < 8; ++i) run[kVersionAt + i] = static_cast<std::uint8_t>(version >> (8 * i));
    const std::size_t body = run.size() - kCrcBytes;
    const auto crc = static_cast<std::uint32_t>(crc32(0, run.data(), static_cast<uInt>(body)));
    for (std::size_t i = 0; i < kCrcBytes; ++i) run[body + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

struct Verdict {
    int status = 0;
    std::string line;
};

Verdict Verify(const std::vector<std::uint8_t>& run) {
    char* text = nullptr;
    std::size_t length = 0;
    std::FILE* out = open_memstream(&text, &length);
    Require(out != nullptr);
    Verdict v;
    v.status = VerifyRun(GameDir(), run, out);
    std::fclose(out);
    v.line.assign(text, length);
    std::free(text);
    return v;
}

// The same run claiming another score (one point more where it can).
std::vector<std::uint8_t> ClaimingMore(const RunFile& run) {
    RunWriter writer;
    RunFrameReader reader(run);
    auto frame = std::make_unique<RunFrame>();
    writer.Begin(run.header);
    while (reader.Next(*frame)) Require(writer.AddFrame(*frame));
    RunTrailer claim = run.trailer;
    claim.score += claim.score < std::numeric_limits<std::int32_t>::max() ? 1 : -1;
    auto bytes = writer.Finish(claim);
    Require(bytes.has_value());
    return *bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    GameDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> run(data, data + size);
    Stamp(run);
    const RunReadResult read = ReadRun(run);
    if (read.error == RunError::None && read.run.frames > kMaxFrames) return -1;

    const Verdict v = Verify(run);
    // Exactly one line of JSON, whose verdict is the exit status's.
    const std::string_view line = v.line;
    Require(line.size() > 2 && line.find('\n') == line.size() - 1 && line.ends_with("}\n"));
    Require(line.starts_with(v.status == kRunVerified ? "{\"verified\":true," : "{\"verified\":false,"));
    // The data are there and the version is this build's: the run alone decides.
    Require(v.status == kRunVerified || v.status == kRunMismatch || v.status == kRunUnreadable);
    Require((v.status == kRunUnreadable) == (read.error != RunError::None));
    if (v.status != kRunVerified) return 0;

    // A proved run proves its own claim, and no other.
    const std::string score = "\"score\":" + std::to_string(read.run.trailer.score) + ",";
    Require(line.find(score) != std::string_view::npos);
    const Verdict forged = Verify(ClaimingMore(read.run));
    Require(forged.status == kRunMismatch);
    return 0;
}
