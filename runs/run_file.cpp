#include "runs/run_file.h"

#include <memory>

namespace gw {

namespace {

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

constexpr int kPointerInts = 9;

void WritePointer(ByteSink& out, const PointerState& p) {
    const std::int64_t v[kPointerInts] = {static_cast<std::int32_t>(p.mouseXBits),
                                          static_cast<std::int32_t>(p.mouseYBits),
                                          p.cursorX,
                                          p.cursorY,
                                          p.left,
                                          p.top,
                                          p.right,
                                          p.bottom,
                                          p.caption};
    for (std::int64_t x : v) out.Signed(x);
    out.Byte(p.known);
}

bool ReadPointer(ByteSource& in, PointerState& p) {
    std::int32_t v[kPointerInts] = {};
    for (std::int32_t& x : v) {
        const std::int64_t r = in.Signed();
        if (r < INT32_MIN || r > INT32_MAX) return false;
        x = static_cast<std::int32_t>(r);
    }
    p.mouseXBits = static_cast<std::uint32_t>(v[0]);
    p.mouseYBits = static_cast<std::uint32_t>(v[1]);
    p.cursorX = v[2];
    p.cursorY = v[3];
    p.left = v[4];
    p.top = v[5];
    p.right = v[6];
    p.bottom = v[7];
    p.caption = v[8];
    p.known = in.Byte();
    return p.known <= 3;
}

void WriteHeader(ByteSink& out, const RunHeader& h) {
    out.Bytes(kRunMagic);
    out.Fixed(kRunFormatVersion, 2);
    out.Fixed(h.simulation, 8);
    out.Fixed(h.generator, 8);
    out.Bytes(h.settings);
    out.Byte(h.type);
    out.Signed(h.level);
    out.Signed(h.counterFrequency);
    out.Signed(h.lastCounter);
    out.Varint(h.lastTick);
    out.Bytes(h.frameFactor);
    out.Bytes(h.lastPointerX);
    out.Bytes(h.lastPointerY);
    out.Signed(h.brightness);
    out.Byte(h.brightnessRising);
    out.Byte(h.flags);
    for (const auto& real : h.carried) out.Bytes(real);
    out.Byte(h.carriedBits);
    out.Bytes(h.heldAtStart);
    WritePointer(out, h.pointerAtStart);
}

void WriteTrailer(ByteSink& out, const RunTrailer& t) {
    out.Byte(static_cast<std::uint8_t>(t.end));
    out.Byte(t.type);
    out.Signed(t.lastLevel);
    out.Signed(t.score);
    out.Fixed(t.digest, 8);
}

template <std::size_t N>
void ReadBytes(ByteSource& in, std::array<std::uint8_t, N>& to) {
    for (std::uint8_t& b : to) b = in.Byte();
}

bool InInt32(std::int64_t v) {
    return v >= INT32_MIN && v <= INT32_MAX;
}

RunReadResult Fail(RunError error, std::string message) {
    RunReadResult r;
    r.error = error;
    r.message = std::move(message);
    return r;
}

}  // namespace

FrameCodecState StartState(const RunHeader& header) {
    FrameCodecState s;
    s.pointer = header.pointerAtStart;
    s.firstCounter = header.lastCounter;
    s.firstTick = header.lastTick;
    s.counterFrequency = header.counterFrequency;
    return s;
}

RunWriter::RunWriter() : room_(kRunMaxBytes) {}

void RunWriter::Begin(const RunHeader& header) {
    header_ = header;
    state_ = StartState(header);
    used_ = 0;
    frames_ = 0;
    abandoned_ = false;
}

bool RunWriter::AddFrame(const RunFrame& frame) {
    if (abandoned_) return false;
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
    std::vector<std::uint8_t> file(used_ + 512);
    ByteSink out(file);
    WriteHeader(out, header_);
    out.Varint(frames_);
    out.Varint(used_);
    out.Bytes(std::span(room_).first(used_));
    WriteTrailer(out, trailer);
    const std::uint32_t crc = Crc32(std::span(file).first(out.Used()));
    out.Fixed(crc, 4);
    if (out.Full() || out.Used() > kRunMaxBytes) return std::nullopt;
    file.resize(out.Used());
    return file;
}

RunReadResult ReadRun(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kRunMaxBytes)
        return Fail(RunError::Oversized, "the run is " + std::to_string(bytes.size()) +
                                             " bytes, more than the " + std::to_string(kRunMaxBytes) +
                                             " a run may have");
    ByteSource in(bytes);
    std::array<std::uint8_t, 4> magic{};
    ReadBytes(in, magic);
    if (in.Failed() || magic != kRunMagic)
        return Fail(RunError::NotARun, "this is not a run: it does not begin with GWRN");
    const auto format = static_cast<std::uint16_t>(in.Fixed(2));
    if (in.Failed()) return Fail(RunError::Truncated, "the run is truncated in its header");
    if (format != kRunFormatVersion)
        return Fail(RunError::OtherFormat, "the run has format " + std::to_string(format) +
                                               "; this program reads format " +
                                               std::to_string(kRunFormatVersion));

    RunReadResult r;
    RunHeader& h = r.run.header;
    h.simulation = in.Fixed(8);
    h.generator = in.Fixed(8);
    ReadBytes(in, h.settings);
    h.type = in.Byte();
    const std::int64_t level = in.Signed();
    h.counterFrequency = in.Signed();
    h.lastCounter = in.Signed();
    const std::uint64_t lastTick = in.Varint();
    ReadBytes(in, h.frameFactor);
    ReadBytes(in, h.lastPointerX);
    ReadBytes(in, h.lastPointerY);
    const std::int64_t brightness = in.Signed();
    h.brightnessRising = in.Byte();
    h.flags = in.Byte();
    for (auto& real : h.carried) ReadBytes(in, real);
    h.carriedBits = in.Byte();
    ReadBytes(in, h.heldAtStart);
    const bool pointerOk = ReadPointer(in, h.pointerAtStart);
    const std::uint64_t frames = in.Varint();
    const std::uint64_t frameBytes = in.Varint();
    if (in.Failed()) return Fail(RunError::Truncated, "the run is truncated in its header");
    if (h.type < 1 || h.type > 3 || !InInt32(level) || level < 1 || lastTick > UINT32_MAX || !pointerOk ||
        h.counterFrequency <= 0 || h.counterFrequency > kRunMaxCounterFrequency || !InInt32(brightness) ||
        h.brightnessRising > 1 || h.flags > kRunResourcesMade || h.carriedBits > 3 ||
        (h.heldAtStart.back() & 0xF8) != 0 || frames > kRunMaxBytes)
        return Fail(RunError::Inconsistent, "the run's header holds impossible values");
    h.level = static_cast<std::int32_t>(level);
    h.brightness = static_cast<std::int32_t>(brightness);
    h.lastTick = static_cast<std::uint32_t>(lastTick);
    if (frameBytes > in.Rest().size())
        return Fail(RunError::Truncated, "the run is truncated: its frames need " +
                                             std::to_string(frameBytes) + " bytes and " +
                                             std::to_string(in.Rest().size()) + " are left");
    r.run.frames = static_cast<std::uint32_t>(frames);
    r.run.frameBytes = in.Rest().first(frameBytes);
    in.Skip(frameBytes);

    RunTrailer& t = r.run.trailer;
    const std::uint8_t end = in.Byte();
    t.type = in.Byte();
    const std::int64_t lastLevel = in.Signed();
    const std::int64_t score = in.Signed();
    t.digest = in.Fixed(8);
    const std::size_t checked = in.Offset();
    const auto crc = static_cast<std::uint32_t>(in.Fixed(4));
    if (in.Failed()) return Fail(RunError::Truncated, "the run is truncated: its end is missing");
    if (!in.AtEnd()) return Fail(RunError::Inconsistent, "the run goes on after its end");
    if (crc != Crc32(bytes.first(checked)))
        return Fail(RunError::Damaged, "the run is damaged: its checksum does not match");
    if (end < 1 || end > 3 || t.type != h.type || !InInt32(lastLevel) || lastLevel < h.level ||
        !InInt32(score))
        return Fail(RunError::Inconsistent, "the run's end holds impossible values");
    t.end = static_cast<RunEnd>(end);
    t.lastLevel = static_cast<std::int32_t>(lastLevel);
    t.score = static_cast<std::int32_t>(score);

    ByteSource frameIn(r.run.frameBytes);
    FrameCodecState state = StartState(h);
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

bool RunFrameReader::Next(RunFrame& frame) {
    if (left_ == 0) return false;
    if (!DecodeFrame(in_, frame, state_).empty()) {
        left_ = 0;
        return false;
    }
    --left_;
    return true;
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
