// The whole check of a short run, as a server makes it: read the run, play
// it from the game's start-up on null devices, compare the end with its
// claim. The game's data come from the folder in GW_GAME_DIR.
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "runs/byte_codec.h"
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
    writer.CarryChecks(run);
    RunTrailer claim = run.trailer;
    claim.score += claim.score < std::numeric_limits<std::int32_t>::max() ? 1 : -1;
    auto bytes = writer.Finish(claim);
    Require(bytes.has_value());
    return *bytes;
}

// A change a hostile recorder could make to a well-formed run: one frame's
// clock, input, pointer or messages, a frame left out or repeated, or the
// start. Byte mutations mostly break the varints' lengths instead.
class RunMutation {
public:
    explicit RunMutation(unsigned seed) : random_(seed) {}

    void Apply(RunHeader& header, std::vector<RunFrame>& frames) {
        if (frames.empty() || Below(8) == 0) return Start(header);
        const std::size_t at = Below(frames.size());
        RunFrame& f = frames[at];
        switch (Below(6)) {
            case 0:
                return Clock(f.ticks, f.tickRuns, 0, 0xFFFFFFFFll);  // a 32-bit count
            case 1:
                return Clock(f.counters, f.counterRuns, -(1ll << 50), 1ll << 50);
            case 2:
                return Input(f);
            case 3:
                return Pointer(f.pointer);
            case 4:
                return Message(f);
            default:
                if (Below(2) && frames.size() < kMaxFrames)
                    frames.insert(frames.begin() + static_cast<std::ptrdiff_t>(at), f);
                else
                    frames.erase(frames.begin() + static_cast<std::ptrdiff_t>(at));
        }
    }

private:
    std::size_t Below(std::size_t n) { return n ? random_() % n : 0; }
    std::int64_t Delta() {
        const std::int64_t size = Below(3) == 0 ? std::int64_t(1) << Below(40) : std::int64_t(Below(100)) + 1;
        return Below(2) ? size : -size;
    }
    void Clock(std::array<ClockRun, kMaxClockRuns>& runs, std::uint16_t n, std::int64_t low,
               std::int64_t high) {
        if (n == 0) return;
        ClockRun& run = runs[Below(n)];
        if (Below(4) == 0)
            run.count = 1 + static_cast<std::uint32_t>(Below(200));
        else
            run.value = std::clamp(run.value + Delta(), low, high);
    }
    void Input(RunFrame& f) {
        const auto code = static_cast<std::uint16_t>(Below(kInputCodes));
        auto* begin = f.input.data();
        auto* end = begin + f.inputCount;
        auto* at = std::lower_bound(begin, end, code,
                                    [](const InputEdge& e, std::uint16_t c) { return e.code < c; });
        if (at != end && at->code == code) {
            std::copy(at + 1, end, at);  // the edge goes
            --f.inputCount;
        } else if (f.inputCount < kInputCodes) {
            std::copy_backward(at, end, end + 1);
            *at = {code, static_cast<std::uint8_t>(1 + Below(3))};
            ++f.inputCount;
        }
    }
    void Pointer(PointerState& p) {
        std::int32_t* fields[] = {&p.cursorX, &p.cursorY, &p.left, &p.top, &p.right, &p.bottom, &p.caption};
        switch (Below(4)) {
            case 0:
                p.mouseXBits = static_cast<std::uint32_t>(random_());
                break;
            case 1:
                p.mouseYBits = static_cast<std::uint32_t>(random_());
                break;
            case 2:
                p.known = static_cast<std::uint8_t>(Below(4));
                break;
            default:
                *fields[Below(std::size(fields))] += static_cast<std::int32_t>(Delta() % 100000);
        }
    }
    void Message(RunFrame& f) {
        if (f.messageCount && Below(2)) {
            --f.messageCount;
        } else if (f.messageCount < kMaxMessages) {
            f.messages[f.messageCount++] = {static_cast<std::uint8_t>(Below(kMaxMessageKind + 1)),
                                            static_cast<std::int32_t>(Delta() % 4096)};
        }
    }
    void Start(RunHeader& h) {
        switch (Below(6)) {
            case 0:
                h.generator ^= std::uint64_t(1) << Below(64);
                break;
            case 1:
                h.type = static_cast<std::uint8_t>(1 + Below(3));
                break;
            case 2:
                h.level = static_cast<std::int32_t>(1 + Below(40));
                break;
            case 3:
                h.settings[Below(h.settings.size())] = static_cast<std::uint8_t>(random_());
                break;
            case 4:
                // The clock's first reading: any value, the frames' steps stay.
                h.lastCounter ^= std::int64_t(1) << Below(63);
                h.lastTick ^= std::uint32_t(1) << Below(32);
                break;
            default:
                h.flags ^= static_cast<std::uint8_t>(1 << Below(8));
        }
    }

    std::minstd_rand random_;
};

}  // namespace

// Half of the mutations are libFuzzer's own, on the bytes; the other half
// change a run that reads as a whole and write it again.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned seed) {
    if (seed % 2) return LLVMFuzzerMutate(data, size, maxSize);
    std::vector<std::uint8_t> bytes(data, data + size);
    Stamp(bytes);
    const RunReadResult read = ReadRun(bytes);
    if (read.error != RunError::None || read.run.frames > kMaxFrames)
        return LLVMFuzzerMutate(data, size, maxSize);
    RunHeader header = read.run.header;
    std::vector<RunFrame> frames(read.run.frames);
    RunFrameReader reader(read.run);
    for (RunFrame& f : frames) reader.Next(f);
    RunMutation(seed / 2).Apply(header, frames);

    static RunWriter writer;
    writer.Begin(header);
    for (const RunFrame& f : frames)
        if (!writer.AddFrame(f)) return LLVMFuzzerMutate(data, size, maxSize);
    writer.CarryChecks(read.run);
    const auto again = writer.Finish(read.run.trailer);
    if (!again || again->size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::copy(again->begin(), again->end(), data);
    return again->size();
}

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
