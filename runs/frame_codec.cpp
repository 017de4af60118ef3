/*
 * Packs each frame of a run as its differences from a prediction, and unpacks it again.
 * EncodeFrame and DecodeFrame must start from equal FrameCodecStates and take the frames in the
 * same order, since both predict from that state and move it on through Advance. A head varint
 * holds the tick's miss and the part flags; then come the counter, listed ticks, input, pointer
 * and messages, in that order. DecodeFrame returns an empty text on success, or what is wrong, and
 * then leaves the state as it was.
 */
#include "runs/frame_codec.h"

namespace gw {

namespace {

// The head's low bits say which parts differ from the prediction.
enum : std::uint64_t {
    kTicksListed = 1,
    kCountersListed = 2,
    kInput = 4,
    kPointer = 8,
    kMessages = 16,
    // The number of flag bits, by which the tick's miss is shifted up; it has to grow with a new
    // flag.
    kHeadFlags = 5,
};

constexpr std::uint32_t kMaxReadingCount = 1u << 24;

// The signed distance modulo 2^32, so a tick count that wraps stays close: from 0xFFFFFFFB to 5 is
// 10.
std::int64_t TickDiff(std::uint32_t a, std::uint32_t b) {
    return static_cast<std::int32_t>(a - b);
}

// Counter arithmetic wraps like the machine's, so no bytes can overflow it.
std::int64_t Plus(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
std::int64_t Minus(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}

// The pointer's fields in a fixed order, for change masks.
constexpr int kPointerFields = 9;
// Bit i of the change mask stands for field i, so this switch and SetPointerField must number the
// fields alike. The known byte is no part of them and has the bit after the last.
std::int64_t PointerField(const PointerState& p, int i) {
    switch (i) {
        case 0:
            return static_cast<std::int32_t>(p.mouseXBits);
        case 1:
            return static_cast<std::int32_t>(p.mouseYBits);
        case 2:
            return p.cursorX;
        case 3:
            return p.cursorY;
        case 4:
            return p.left;
        case 5:
            return p.top;
        case 6:
            return p.right;
        case 7:
            return p.bottom;
        default:
            return p.caption;
    }
}
void SetPointerField(PointerState& p, int i, std::int64_t v) {
    // The encoder cuts differences to 32 bits, and narrowing the sum undoes that. From -2000000000
    // to 2000000000 it writes -294967296; the sum -2294967296 narrows back to 2000000000.
    const auto v32 = static_cast<std::int32_t>(v);
    switch (i) {
        case 0:
            p.mouseXBits = static_cast<std::uint32_t>(v32);
            break;
        case 1:
            p.mouseYBits = static_cast<std::uint32_t>(v32);
            break;
        case 2:
            p.cursorX = v32;
            break;
        case 3:
            p.cursorY = v32;
            break;
        case 4:
            p.left = v32;
            break;
        case 5:
            p.top = v32;
            break;
        case 6:
            p.right = v32;
            break;
        case 7:
            p.bottom = v32;
            break;
        default:
            p.caption = v32;
            break;
    }
}

// Each value is written against the one before it, the first against the prediction. With 100
// predicted, the runs 103 once and 110 twice become 2, then 3 and 1, then 7 and 2.
void EncodeRuns(ByteSink& out, const std::array<ClockRun, kMaxClockRuns>& runs, std::uint16_t n,
                std::int64_t predictedFirst) {
    out.Varint(n);
    std::int64_t last = predictedFirst;
    for (std::uint16_t i = 0; i < n; ++i) {
        const std::int64_t v = runs[i].value;
        out.Signed(Minus(v, last));
        out.Varint(runs[i].count);
        last = v;
    }
}

std::string_view DecodeRuns(ByteSource& in, std::array<ClockRun, kMaxClockRuns>& runs, std::uint16_t& n,
                            std::int64_t predictedFirst) {
    const std::uint64_t count = in.Varint();
    // Checked before narrowing to 16 bits, where 65537 would pass as 1, and before the array is
    // filled.
    if (count > kMaxClockRuns) return "a frame lists more clock readings than a run may hold";
    n = static_cast<std::uint16_t>(count);
    std::int64_t last = predictedFirst;
    for (std::uint16_t i = 0; i < n; ++i) {
        const std::int64_t v = Plus(last, in.Signed());
        const std::uint64_t c = in.Varint();
        if (c == 0 || c > kMaxReadingCount)
            return "a clock reading is repeated an impossible number of times";
        runs[i] = {v, static_cast<std::uint32_t>(c)};
        last = v;
    }
    return {};
}

// Where the tick count should stand when the counter reads `counter`: both
// come from one clock, and the game reads the tick just before the counter.
std::uint32_t TickOfCounter(std::int64_t counter, std::int64_t frequency) {
    // Split so that only the remainder is multiplied as a signed number, not the whole counter. At
    // a frequency of 1000000, a counter of 2500000 gives 2 * 1000 + 500 = 2500.
    const std::int64_t whole = counter / frequency, part = counter % frequency;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(whole) * 1000u +
                                      static_cast<std::uint64_t>(part * 1000 / frequency));
}

std::uint32_t PredictedTick(const RunFrame& f, const FrameCodecState& s) {
    // Reads the frame's own first counter, so DecodeFrame must have filled the counters before it
    // calls this.
    if (f.counterRuns > 0 && s.counterFrequency > 0)
        return TickOfCounter(f.counters[0].value, s.counterFrequency);
    // Without a counter the last step is repeated: a first tick of 1000 after 984 predicts 1016.
    return static_cast<std::uint32_t>(s.firstTick + s.tickStep);
}

// What both sides predict the next frame from, once a frame is done.
void Advance(FrameCodecState& s, const RunFrame& f) {
    if (f.tickRuns > 0) {
        const auto first = static_cast<std::uint32_t>(f.ticks[0].value);
        // Taken before firstTick is overwritten. A frame without tick readings keeps the old step
        // and first tick.
        s.tickStep = TickDiff(first, s.firstTick);
        s.firstTick = first;
        // Only a single run sets the pattern that later frames may leave out; a frame with several
        // keeps the earlier count.
        if (f.tickRuns == 1) s.tickCount = f.ticks[0].count;
    }
    if (f.counterRuns > 0) {
        s.counterStep = Minus(f.counters[0].value, s.firstCounter);
        s.firstCounter = f.counters[0].value;
    }
    s.pointer = f.pointer;
}

}  // namespace

void EncodeFrame(ByteSink& out, const RunFrame& f, FrameCodecState& s) {
    // Simple ticks need no list: one run, repeated as often as the last single run was.
    const bool ticksSimple = f.tickRuns == 1 && f.ticks[0].count == s.tickCount;
    const bool countersSimple = f.counterRuns == 1 && f.counters[0].count == 1;
    const std::uint32_t predictedTick = PredictedTick(f, s);
    // Stays 0 for a frame without ticks, which DecodeFrame insists on.
    std::int64_t tickMiss = 0;
    if (f.tickRuns > 0) tickMiss = TickDiff(static_cast<std::uint32_t>(f.ticks[0].value), predictedTick);

    // The miss fits 32 bits, so the shift loses nothing. A miss of -1 zigzags to 1 and gives a
    // head of 32; with input alone flagged it is 36.
    std::uint64_t head = ZigZag(tickMiss) << kHeadFlags;
    if (!ticksSimple) head |= kTicksListed;
    if (!countersSimple) head |= kCountersListed;
    if (f.inputCount) head |= kInput;
    if (f.pointer != s.pointer) head |= kPointer;
    if (f.messageCount) head |= kMessages;
    out.Varint(head);

    // The counter first: the tick is predicted from it.
    const std::int64_t predictedCounter = Plus(s.firstCounter, s.counterStep);
    if (countersSimple)
        out.Signed(Minus(f.counters[0].value, predictedCounter));
    else
        EncodeRuns(out, f.counters, f.counterRuns, predictedCounter);
    if (!ticksSimple) {
        // The first value is already in the head.
        out.Varint(f.tickRuns);
        for (std::uint16_t i = 0; i < f.tickRuns; ++i) {
            if (i > 0)
                out.Signed(TickDiff(static_cast<std::uint32_t>(f.ticks[i].value),
                                    static_cast<std::uint32_t>(f.ticks[i - 1].value)));
            out.Varint(f.ticks[i].count);
        }
    }

    if (f.inputCount) {
        out.Varint(f.inputCount);
        int last = -1;
        for (std::uint16_t i = 0; i < f.inputCount; ++i) {
            const InputEdge e = f.input[i];
            // Holds the gap since the last code above two bits of change, so the edges must be
            // sorted by code without duplicates. Codes 3 and 7, both with change 1, each give 13,
            // a gap of 3.
            out.Varint((std::uint64_t(e.code - last - 1) << 2) | e.change);
            last = e.code;
        }
    }
    if (f.pointer != s.pointer) {
        std::uint64_t mask = 0;
        for (int i = 0; i < kPointerFields; ++i)
            if (PointerField(f.pointer, i) != PointerField(s.pointer, i)) mask |= 1u << i;
        if (f.pointer.known != s.pointer.known) mask |= 1u << kPointerFields;
        out.Varint(mask);
        for (int i = 0; i < kPointerFields; ++i)
            if (mask & (1u << i))
                out.Signed(static_cast<std::int32_t>(
                    static_cast<std::uint32_t>(PointerField(f.pointer, i) - PointerField(s.pointer, i))));
        if (mask & (1u << kPointerFields)) out.Byte(f.pointer.known);
    }
    if (f.messageCount) {
        out.Varint(f.messageCount);
        for (std::uint8_t i = 0; i < f.messageCount; ++i) {
            out.Byte(f.messages[i].kind);
            out.Signed(f.messages[i].param);
        }
    }

    // Last, because the pointer's differences above are taken against the old state.
    Advance(s, f);
}

std::string_view DecodeFrame(ByteSource& in, RunFrame& f, FrameCodecState& s) {
    const std::uint64_t head = in.Varint();
    // A failed read gives 0, which would otherwise pass for a head with no flags.
    if (in.Failed()) return "the run ends inside a frame";
    const std::int64_t tickMiss = UnZigZag(head >> kHeadFlags);

    const std::int64_t predictedCounter = Plus(s.firstCounter, s.counterStep);
    if (head & kCountersListed) {
        if (auto e = DecodeRuns(in, f.counters, f.counterRuns, predictedCounter); !e.empty()) return e;
    } else {
        const std::int64_t d = in.Signed();
        f.counterRuns = 1;
        f.counters[0] = {Plus(predictedCounter, d), 1};
    }

    // Added modulo 2^32, the reverse of TickDiff: 1016 predicted with a miss of -1 gives 1015.
    const std::uint32_t firstTick = static_cast<std::uint32_t>(
        PredictedTick(f, s) + static_cast<std::uint32_t>(static_cast<std::uint64_t>(tickMiss)));
    if (head & kTicksListed) {
        const std::uint64_t n = in.Varint();
        if (n > kMaxClockRuns) return "a frame lists more clock readings than a run may hold";
        f.tickRuns = static_cast<std::uint16_t>(n);
        if (n == 0 && tickMiss != 0) return "a frame without tick readings predicts one";
        std::uint32_t value = firstTick;
        for (std::uint16_t i = 0; i < f.tickRuns; ++i) {
            if (i > 0) value = static_cast<std::uint32_t>(value + static_cast<std::uint32_t>(in.Signed()));
            const std::uint64_t c = in.Varint();
            if (c == 0 || c > kMaxReadingCount)
                return "a clock reading is repeated an impossible number of times";
            f.ticks[i] = {value, static_cast<std::uint32_t>(c)};
        }
    } else {
        // Listed counts of 0 are refused, so a 0 here means that no decoded frame has set a
        // pattern yet.
        if (s.tickCount == 0) return "a frame repeats a tick pattern that never was";
        f.tickRuns = 1;
        f.ticks[0] = {firstTick, s.tickCount};
    }

    f.inputCount = 0;
    if (head & kInput) {
        const std::uint64_t n = in.Varint();
        if (n == 0 || n > kInputCodes) return "a frame's input changes are out of range";
        int last = -1;
        for (std::uint64_t i = 0; i < n; ++i) {
            const std::uint64_t v = in.Varint();
            // Starts just above the last code, so codes strictly rise and none comes twice. The
            // sum stays in 64 bits until it is checked, since a damaged gap can be huge.
            const std::uint64_t code = std::uint64_t(last + 1) + (v >> 2);
            const auto change = static_cast<std::uint8_t>(v & 3);
            if (code >= kInputCodes || change == 0) return "a frame names an input that does not exist";
            f.input[f.inputCount++] = {static_cast<std::uint16_t>(code), change};
            last = static_cast<int>(code);
        }
    }

    // Fields outside the mask keep their previous values.
    f.pointer = s.pointer;
    if (head & kPointer) {
        const std::uint64_t mask = in.Varint();
        // Nine fields and the known bit make 1023 the largest mask; 0 would flag a change and name
        // none.
        if (mask == 0 || mask >= (1u << (kPointerFields + 1))) return "a frame's pointer change is malformed";
        for (int i = 0; i < kPointerFields; ++i)
            if (mask & (1u << i))
                SetPointerField(f.pointer, i,
                                PointerField(s.pointer, i) + static_cast<std::int32_t>(in.Signed()));
        if (mask & (1u << kPointerFields)) {
            f.pointer.known = in.Byte();
            if (f.pointer.known > 3) return "a frame's pointer change is malformed";
        }
    }

    f.messageCount = 0;
    if (head & kMessages) {
        const std::uint64_t n = in.Varint();
        if (n == 0 || n > kMaxMessages) return "a frame holds more window messages than a run may";
        for (std::uint64_t i = 0; i < n; ++i) {
            RunMessage m;
            m.kind = in.Byte();
            const std::int64_t p = in.Signed();
            // The parameter is checked at 64 bits, before the cast below could fold it into range.
            if (m.kind > kMaxMessageKind || p < INT32_MIN || p > INT32_MAX)
                return "a frame holds a window message that does not exist";
            m.param = static_cast<std::int32_t>(p);
            f.messages[f.messageCount++] = m;
        }
    }
    // Reads past the end give zeros, so a cut frame can get this far looking well formed. It has
    // to be caught before Advance takes it into the state.
    if (in.Failed()) return "the run ends inside a frame";

    Advance(s, f);
    return {};
}

}  // namespace gw
