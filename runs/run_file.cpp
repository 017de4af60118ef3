/*
 * Turns recorded runs into files and back. A RunWriter collects encoded frames and state checks in
 * buffers sized up front, and Finish puts header, frames, checks, trailer and checksum together.
 * ReadRun walks the same layout in the same order, tests each part before relying on it, then
 * decodes all frames once, so that RunFrameReader can replay them. Both directions begin from
 * StartState and pass one FrameCodecState from frame to frame, so frames must be decoded in the
 * order they were written, from the first. The order of the writes and that of the reads have to
 * change together.
 */
#include "runs/run_file.h"

#include <cstdio>
#include <memory>

namespace gw {

namespace {

// The common reflected CRC-32, as zlib computes it, one bit at a time without a table. Empty input
// gives 0.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        crc ^= b;
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Keeps the low 32 bits and reads them as signed, undoing the writer's cast to uint32_t:
// 0xFFFFFFFF comes back as -1.
std::int32_t I32(std::uint64_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// Takes 37 bytes: nine 4-byte values and the flag byte. The result speaks for the flags alone,
// which have two defined bits; whether the bytes ran out is for the caller to ask of `in`.
bool ReadPointer(ByteSource& in, PointerState& p) {
    p.mouseXBits = static_cast<std::uint32_t>(in.Fixed(4));
    p.mouseYBits = static_cast<std::uint32_t>(in.Fixed(4));
    p.cursorX = I32(in.Fixed(4));
    p.cursorY = I32(in.Fixed(4));
    p.left = I32(in.Fixed(4));
    p.top = I32(in.Fixed(4));
    p.right = I32(in.Fixed(4));
    p.bottom = I32(in.Fixed(4));
    p.caption = I32(in.Fixed(4));
    p.known = in.Byte();
    return p.known <= 3;
}

// The largest magnitude a pointer coordinate of a format 2 or 3 header may
// have; beyond it the header holds values no game makes.
constexpr double kOldPointerLimit = 1000;

// Names the first real of an older header that no game makes, or nothing.
std::string ImpossibleReal(double x, double y) {
    // Written as a negated range test so that NaN, which fails both comparisons, counts as bad
    // too.
    auto bad = [](double v) { return !(v >= -kOldPointerLimit && v <= kOldPointerLimit); };
    auto say = [](const char* what, double v) {
        char text[96];
        std::snprintf(text, sizeof text, "the run's header holds an impossible %s: %g", what, v);
        return std::string(text);
    };
    if (bad(x)) return say("pointer x", x);
    if (bad(y)) return say("pointer y", y);
    return {};
}

// What formats 2 and 3 kept of the game before the run, between the clock
// and the frames. Read to reach the frames; the pointer is what their first
// frame is written against.
struct OlderStart {
    double pointerX = 0, pointerY = 0;
    std::uint8_t brightnessRising = 0;
    std::array<std::uint8_t, 40> held{};
    PointerState pointer;
};

// The fields stand in the order ReadRun takes them. The attempt comes last with its length in
// front, so the header is 67 bytes for an offline game and at most 163.
void WriteHeader(ByteSink& out, const RunHeader& h) {
    out.Bytes(kRunMagic);
    out.Fixed(kRunFormatVersion, 2);
    out.Fixed(h.simulation, 8);
    out.Fixed(h.generator, 8);
    out.Bytes(h.settings);
    out.Byte(h.type);
    out.Fixed(static_cast<std::uint32_t>(h.level), 4);
    out.Fixed(static_cast<std::uint64_t>(h.counterFrequency), 8);
    out.Fixed(static_cast<std::uint64_t>(h.lastCounter), 8);
    out.Fixed(h.lastTick, 4);
    out.Byte(h.flags);
    out.Byte(h.attempt.size);
    for (std::size_t i = 0; i < h.attempt.size; ++i) out.Byte(static_cast<std::uint8_t>(h.attempt.text[i]));
}

void WriteTrailer(ByteSink& out, const RunTrailer& t) {
    out.Byte(static_cast<std::uint8_t>(t.end));
    out.Byte(t.type);
    out.Fixed(static_cast<std::uint32_t>(t.lastLevel), 4);
    out.Fixed(static_cast<std::uint32_t>(t.score), 4);
    out.Fixed(t.digest, 8);
}

template <std::size_t N>
void ReadBytes(ByteSource& in, std::array<std::uint8_t, N>& to) {
    for (std::uint8_t& b : to) b = in.Byte();
}

void WriteCheck(ByteSink& out, const RunCheck& c) {
    for (const std::uint32_t part : c.parts) out.Fixed(part, 4);
}

// Returns a result whose run is still empty, so nothing read before the fault reaches the caller.
RunReadResult Fail(RunError error, std::string message) {
    RunReadResult r;
    r.error = error;
    r.message = std::move(message);
    return r;
}

}  // namespace

// The steps and the tick count stay zero. Writer and reader must both start here: a different
// start would make the first frame's differences decode to other values, and later frames build on
// it.
FrameCodecState StartState(const RunHeader& header, const PointerState& pointer) {
    FrameCodecState s;
    s.pointer = pointer;
    s.firstCounter = header.lastCounter;
    s.firstTick = header.lastTick;
    s.counterFrequency = header.counterFrequency;
    return s;
}

// Takes 1,048,576 bytes for frames and room for 6,990 checks (1,048,576 / 150). Adding frames or
// checks never enlarges either.
RunWriter::RunWriter() : room_(kRunMaxBytes), checks_(kRunMaxChecks) {}

// Makes the writer ready for another run, even after an abandoned one. The old bytes stay in room_
// and are overwritten, since used_ goes back to 0.
void RunWriter::Begin(const RunHeader& header) {
    header_ = header;
    state_ = StartState(header, {});
    used_ = 0;
    frames_ = 0;
    checkCount_ = 0;
    abandoned_ = false;
}

void RunWriter::AddCheck(const RunCheck& check) {
    if (checkCount_ < checks_.size())
        checks_[checkCount_++] = check;
    else
        abandoned_ = true;
}

// Starts at the checks already held, so a second call adds nothing unless frames were added. With
// 450 frames and a run of two checks, it copies both and adds a zeroed third, giving the count
// Finish demands.
void RunWriter::CarryChecks(const RunFile& run) {
    for (std::size_t i = checkCount_; i < frames_ / kRunCheckFrames; ++i)
        AddCheck(i < CheckCount(run) ? CheckAt(run, i) : RunCheck{});
}

bool RunWriter::AddFrame(const RunFrame& frame) {
    if (abandoned_) return false;
    // Encodes against a copy of the state. Only a frame that fits moves state_, used_ and frames_
    // on, so the three stay in step with one another.
    FrameCodecState next = state_;
    ByteSink out(std::span<std::uint8_t>(room_).subspan(used_));
    EncodeFrame(out, frame, next);
    if (out.Full()) {
        abandoned_ = true;
        return false;
    }
    state_ = next;
    used_ += out.Used();
    ++frames_;
    return true;
}

std::optional<std::vector<std::uint8_t>> RunWriter::Finish(const RunTrailer& trailer) const {
    if (abandoned_) return std::nullopt;
    // A check for every kRunCheckFrames frames, taken as the frames closed.
    if (checkCount_ != frames_ / kRunCheckFrames) return std::nullopt;
    // The 512 covers everything besides frames and checks: a header of up to 163 bytes, three
    // 4-byte counts, the 18-byte trailer and the 4-byte checksum, 197 in all.
    std::vector<std::uint8_t> file(used_ + checkCount_ * kRunCheckBytes + 512);
    ByteSink out(file);
    WriteHeader(out, header_);
    out.Fixed(frames_, 4);
    out.Fixed(used_, 4);
    out.Bytes(std::span(room_).first(used_));
    out.Fixed(checkCount_, 4);
    for (std::size_t i = 0; i < checkCount_; ++i) WriteCheck(out, checks_[i]);
    WriteTrailer(out, trailer);
    // Covers everything written so far, from the magic to the trailer; ReadRun sums the same
    // stretch.
    const std::uint32_t crc = Crc32(std::span(file).first(out.Used()));
    out.Fixed(crc, 4);
    // The frames alone may nearly fill the limit, so the total is measured again here with header,
    // checks and trailer added.
    if (out.Full() || out.Used() > kRunMaxBytes) return std::nullopt;
    file.resize(out.Used());
    return file;
}

// The frames and checks of the result are views into `bytes`, so the caller must keep that memory
// alive and unchanged while the run is in use. The checksum is compared late: damage to a count or
// a header value may be reported as truncated or inconsistent first.
RunReadResult ReadRun(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kRunMaxBytes)
        return Fail(RunError::Oversized, "the run is " + std::to_string(bytes.size()) +
                                             " bytes, more than the " + std::to_string(kRunMaxBytes) +
                                             " a run may have");
    ByteSource in(bytes);
    bool magic = true;
    // The byte is read on the left of &&, so all four are consumed even after a mismatch.
    for (const std::uint8_t expected : kRunMagic) magic = in.Byte() == expected && magic;
    if (in.Failed() || !magic)
        return Fail(RunError::NotARun, "this is not a run: it does not begin with GWRN");
    const auto format = static_cast<std::uint16_t>(in.Fixed(2));
    if (in.Failed()) return Fail(RunError::Truncated, "the run is truncated in its header");
    if (format < kRunOldestFormat || format > kRunFormatVersion)
        return Fail(RunError::OtherFormat,
                    "the run has format " + std::to_string(format) + "; this program reads formats " +
                        std::to_string(kRunOldestFormat) + " to " + std::to_string(kRunFormatVersion));

    RunReadResult r;
    RunHeader& h = r.run.header;
    h.simulation = in.Fixed(8);
    h.generator = in.Fixed(8);
    ReadBytes(in, h.settings);
    h.type = in.Byte();
    h.level = I32(in.Fixed(4));
    h.counterFrequency = static_cast<std::int64_t>(in.Fixed(8));
    h.lastCounter = static_cast<std::int64_t>(in.Fixed(8));
    h.lastTick = static_cast<std::uint32_t>(in.Fixed(4));
    OlderStart older;
    std::uint8_t knownFlags = kRunKnownFlags;
    if (format < 4) {
        older.pointerX = in.Real();
        older.pointerY = in.Real();
        in.Fixed(4);  // the scene light
        older.brightnessRising = in.Byte();
        knownFlags = 7;
    }
    h.flags = in.Byte();
    bool attemptOk = true;
    if (format >= 3) {
        const std::uint8_t size = in.Byte();
        // The length byte can say up to 255, more than an attempt may have. The larger buffer
        // takes them all, and Set then refuses anything over 96.
        std::array<char, 256> text{};
        for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(in.Byte());
        attemptOk = h.attempt.Set(std::string_view(text.data(), size));
    }
    bool pointerOk = true;
    if (format < 4) {
        ReadBytes(in, older.held);
        // ReadPointer stands first in the chain so that its bytes are consumed whatever the other
        // tests find; the counts that follow would otherwise be read from the wrong place. The
        // mask leaves three usable bits in the last held byte, 39 * 8 + 3 = 315 in all.
        pointerOk =
            ReadPointer(in, older.pointer) && older.brightnessRising <= 1 && (older.held.back() & 0xF8) == 0;
        r.run.pointerBase = older.pointer;
    }
    // Kept in 64 bits, as is the number of checks, so the size arithmetic below cannot wrap.
    const std::uint64_t frames = in.Fixed(4);
    const std::uint64_t frameBytes = in.Fixed(4);
    // Asked before the values are judged, so a header cut short is called truncated and not
    // impossible.
    if (in.Failed()) return Fail(RunError::Truncated, "the run is truncated in its header");
    if (!attemptOk) return Fail(RunError::Inconsistent, "the run names an attempt no server gives");
    if (h.type < 1 || h.type > 3 || h.level < 1 || !pointerOk || h.counterFrequency <= 0 ||
        h.counterFrequency > kRunMaxCounterFrequency || (h.flags & ~knownFlags) != 0 || frames > kRunMaxBytes)
        return Fail(RunError::Inconsistent, "the run's header holds impossible values");
    // Drops bits 0 and 1, which older formats may set, so callers see the same flags for each
    // format.
    h.flags &= kRunKnownFlags;
    if (format < 4) {
        if (std::string real = ImpossibleReal(older.pointerX, older.pointerY); !real.empty())
            return Fail(RunError::Inconsistent, real);
        // Only an older game version wrote these; one that claims this
        // version was made by hand.
        if (h.simulation == SimulationVersion())
            return Fail(RunError::Inconsistent, "the run has format " + std::to_string(format) +
                                                    ", which no game of its version writes");
    }
    // Must come before first(), which is undefined for a count beyond the span.
    if (frameBytes > in.Rest().size())
        return Fail(RunError::Truncated, "the run is truncated: its frames need " +
                                             std::to_string(frameBytes) + " bytes and " +
                                             std::to_string(in.Rest().size()) + " are left");
    r.run.frames = static_cast<std::uint32_t>(frames);
    r.run.frameBytes = in.Rest().first(frameBytes);
    in.Skip(frameBytes);
    const std::uint64_t checks = in.Fixed(4);
    if (in.Failed()) return Fail(RunError::Truncated, "the run is truncated: its checks are missing");
    // Whole groups count: 299 frames need one check, 300 need two.
    if (checks != frames / kRunCheckFrames)
        return Fail(RunError::Inconsistent, "the run holds " + std::to_string(checks) +
                                                " checks of its state for " + std::to_string(frames) +
                                                " frames; it should hold one every " +
                                                std::to_string(kRunCheckFrames));
    if (checks * kRunCheckBytes > in.Rest().size())
        return Fail(RunError::Truncated, "the run is truncated in its checks");
    r.run.checkBytes = in.Rest().first(checks * kRunCheckBytes);
    in.Skip(checks * kRunCheckBytes);

    RunTrailer& t = r.run.trailer;
    const std::uint8_t end = in.Byte();
    t.type = in.Byte();
    t.lastLevel = I32(in.Fixed(4));
    t.score = I32(in.Fixed(4));
    t.digest = in.Fixed(8);
    // Taken before the checksum is read, so that the sum does not include itself.
    const std::size_t checked = in.Offset();
    const auto crc = static_cast<std::uint32_t>(in.Fixed(4));
    if (in.Failed()) return Fail(RunError::Truncated, "the run is truncated: its end is missing");
    if (!in.AtEnd()) return Fail(RunError::Inconsistent, "the run goes on after its end");
    if (crc != Crc32(bytes.first(checked)))
        return Fail(RunError::Damaged, "the run is damaged: its checksum does not match");
    // The range 1 to 3 is that of RunEnd, which makes the cast below yield a named value. A game
    // cannot end below the level it began on.
    if (end < 1 || end > 3 || t.type != h.type || t.lastLevel < h.level || t.score < 0)
        return Fail(RunError::Inconsistent, "the run's end holds impossible values");
    t.end = static_cast<RunEnd>(end);

    // A trial decode whose frames are thrown away. It starts from the same state as
    // RunFrameReader, so a fault shows here and not halfway through a replay.
    ByteSource frameIn(r.run.frameBytes);
    FrameCodecState state = StartState(h, r.run.pointerBase);
    // The frame is large; one per check, not one per frame.
    auto frame = std::make_unique<RunFrame>();
    for (std::uint32_t i = 0; i < r.run.frames; ++i) {
        const std::string_view e = DecodeFrame(frameIn, *frame, state);
        if (!e.empty())
            return Fail(RunError::Inconsistent, "frame " + std::to_string(i + 1) + ": " + std::string(e));
    }
    if (!frameIn.AtEnd()) return Fail(RunError::Inconsistent, "the run holds bytes after its last frame");
    return r;
}

// After bad bytes left_ is zero, so later calls return false too and never go on from a half-read
// frame. Left() then looks the same as at a normal end.
bool RunFrameReader::Next(RunFrame& frame) {
    if (left_ == 0) return false;
    if (!DecodeFrame(in_, frame, state_).empty()) {
        left_ = 0;
        return false;
    }
    --left_;
    return true;
}

std::size_t CheckCount(const RunFile& run) {
    return run.checkBytes.size() / kRunCheckBytes;
}

// Check i starts at i * 16, so check 2 is bytes 32 to 47. An index at or past CheckCount would
// reach outside the span.
RunCheck CheckAt(const RunFile& run, std::size_t i) {
    ByteSource in(run.checkBytes.subspan(i * kRunCheckBytes, kRunCheckBytes));
    RunCheck c;
    for (std::uint32_t& part : c.parts) part = static_cast<std::uint32_t>(in.Fixed(4));
    return c;
}

// kRunCheckParts is the number of parts and not a part, so it shares the answer for values outside
// the enum.
const char* RunCheckPartName(RunCheckPart part) {
    switch (part) {
        case kCheckHero:
            return "hero";
        case kCheckCounters:
            return "score and counters";
        case kCheckMonsters:
            return "monsters";
        case kCheckGenerator:
            return "random generator";
        case kRunCheckParts:
            break;
    }
    return "unknown";
}

const char* RunErrorName(RunError error) {
    switch (error) {
        case RunError::None:
            return "ok";
        case RunError::Oversized:
            return "oversized";
        case RunError::NotARun:
            return "not a run";
        case RunError::OtherFormat:
            return "other format";
        case RunError::Truncated:
            return "truncated";
        case RunError::Damaged:
            return "damaged";
        case RunError::Inconsistent:
            return "inconsistent";
    }
    return "unknown";
}

}  // namespace gw
