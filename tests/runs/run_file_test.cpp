/*
 * Writes runs with RunWriter, reads them back with ReadRun and RunFrameReader, and checks that
 * nothing is lost and that bad files are refused for the right reason. Write drives the writer in
 * the order it needs: Begin, the frames with a state check after each 150th, then Finish. Damaged
 * files are made by changing bytes of a good one, and Resum repairs the checksum where a later
 * test in the reader is the one to be reached. OlderRun builds a format 3 file by hand.
 */
#include "runs/run_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace gw {
namespace {

// The clocks agree: 5,000,000 counts at 1,000,000 a second and 5000 ticks are both five seconds.
// Frames are written against these, so a first frame at 5013 and 5,013,333 comes one step of a 75
// Hz game later.
RunHeader SomeHeader() {
    RunHeader h;
    h.simulation = 0x1122334455667788ull;
    h.generator = 0x853C49E6748FEA9Bull;
    h.settings[0] = 1;
    h.settings[17] = 0x58;
    h.type = 2;
    h.level = 7;
    h.counterFrequency = 1'000'000;
    h.lastCounter = 5'000'000;
    h.lastTick = 5000;
    h.flags = kRunNotForWorld;
    h.attempt.Set("a1.b2-c3_d4");
    return h;
}

RunTrailer SomeTrailer() {
    RunTrailer t;
    t.end = RunEnd::Quit;
    // Must match the header's type, or ReadRun refuses the file.
    t.type = 2;
    t.lastLevel = 9;
    t.score = 4321;
    t.digest = 0xDEADBEEFCAFEF00Dull;
    return t;
}

// A frame of steady play: one tick value read `reads` times, one counter.
RunFrame Steady(std::uint32_t tick, std::int64_t counter, std::uint32_t reads) {
    RunFrame f;
    f.tickRuns = 1;
    // Each entry is a value and how many times in a row it was read; only the first tickRuns
    // entries count.
    f.ticks[0] = {tick, reads};
    f.counterRuns = 1;
    f.counters[0] = {counter, 1};
    return f;
}

bool SameFrame(const RunFrame& a, const RunFrame& b) {
    // The counts are compared first, so the loops below can index both frames by one count.
    // Entries past the counts are ignored, so leftovers in a reused frame do not matter.
    if (a.tickRuns != b.tickRuns || a.counterRuns != b.counterRuns || a.inputCount != b.inputCount ||
        a.messageCount != b.messageCount || !(a.pointer == b.pointer))
        return false;
    for (int i = 0; i < a.tickRuns; ++i)
        if (a.ticks[i].value != b.ticks[i].value || a.ticks[i].count != b.ticks[i].count) return false;
    for (int i = 0; i < a.counterRuns; ++i)
        if (a.counters[i].value != b.counters[i].value || a.counters[i].count != b.counters[i].count)
            return false;
    for (int i = 0; i < a.inputCount; ++i)
        if (a.input[i].code != b.input[i].code || a.input[i].change != b.input[i].change) return false;
    for (int i = 0; i < a.messageCount; ++i)
        if (a.messages[i].kind != b.messages[i].kind || a.messages[i].param != b.messages[i].param)
            return false;
    return true;
}

// Gives each check values that tell which frame it belongs to and that include large ones: for 150
// frames 150, 151, 152 and 0xFFFFFFF6, as 150 % 16 is 6. The last value cannot overflow, since at
// most 15 is added.
RunCheck NumberedCheck(std::uint32_t frames) {
    return {{frames, frames + 1, frames + 2, 0xFFFFFFF0u + frames % 16}};
}

// The common CRC-32, one bit at a time. It must agree with the checksum ReadRun computes, or every
// file passed through Resum would be refused as Damaged.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        crc ^= b;
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A run edited after it was written, with its checksum made good again.
void Resum(std::vector<std::uint8_t>& bytes) {
    // The checksum is the last four bytes, lowest byte first, and covers everything before them.
    // The file must hold at least those four.
    const std::uint32_t crc = Crc32(std::span(bytes).first(bytes.size() - 4));
    for (int i = 0; i < 4; ++i) bytes[bytes.size() - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
}

std::vector<std::uint8_t> Write(const RunHeader& h, const std::vector<RunFrame>& frames,
                                const RunTrailer& t) {
    RunWriter w;
    w.Begin(h);
    for (const RunFrame& f : frames) {
        EXPECT_TRUE(w.AddFrame(f));
        // The check has to follow its frame directly, after frames 150, 300 and so on; Finish
        // returns nothing if one was missed.
        if (w.Frames() % kRunCheckFrames == 0) w.AddCheck(NumberedCheck(w.Frames()));
    }
    auto bytes = w.Finish(t);
    EXPECT_TRUE(bytes.has_value());
    // A failed write gives an empty vector, so the test reports it and goes on instead of reading
    // an empty optional.
    return bytes.value_or(std::vector<std::uint8_t>{});
}

// Every kind of frame the recorder makes, each after the one before it.
std::vector<RunFrame> VariedFrames() {
    std::vector<RunFrame> v;
    v.push_back(Steady(5013, 5'013'333, 40));
    v.push_back(Steady(5026, 5'026'666, 40));      // as predicted: the smallest frame
    v.push_back(Steady(5040, 5'040'100, 40));      // a millisecond late
    v.push_back(Steady(5053, 5'053'333, 41));      // one more reading
    RunFrame split = Steady(5066, 5'066'666, 10);  // the tick moves inside the frame
    // Three runs of readings: 5066 ten times, 5067 twenty times, then 6067 three times. The
    // counter jumps along with the last.
    split.tickRuns = 3;
    split.ticks[1] = {5067, 20};
    split.ticks[2] = {6067, 3};  // a second's sleep
    split.counterRuns = 2;
    split.counters[1] = {6'067'000, 2};
    v.push_back(split);
    RunFrame none;  // a frame that read no clock at all
    v.push_back(none);
    RunFrame keys = Steady(6080, 6'080'000, 40);
    // The codes take in the lowest key, 0, the key code 255 and a mouse button, with the toggled
    // and pressed bits alone and together.
    keys.inputCount = 4;
    keys.input[0] = {0, kInputToggled};
    keys.input[1] = {57, kInputToggled | kInputPressed};
    keys.input[2] = {255, kInputPressed};
    keys.input[3] = {kMouseButtonCode + 2, kInputToggled | kInputPressed};
    keys.pointer.mouseXBits = 0x3F400000;
    // Negative values here and in the message below show that signs survive the encoding.
    keys.pointer.cursorX = -20;
    keys.pointer.bottom = 768;
    keys.pointer.known = 3;
    keys.messageCount = 2;
    keys.messages[0] = {1, 0};
    keys.messages[1] = {4, -200};
    v.push_back(keys);
    // The next frame goes past both ends: the tick moves on by 24 modulo 2^32 and the counter by 9
    // modulo 2^64. A signed subtraction of the counters would overflow.
    RunFrame wrap = Steady(0xFFFFFFF0u, INT64_MAX - 5, 1);  // counters at their ends
    v.push_back(wrap);
    v.push_back(Steady(0x00000008u, INT64_MIN + 3, 1));
    return v;
}

TEST(RunFileTest, EveryKindOfFrameComesBackAsWritten) {
    const RunHeader h = SomeHeader();
    const RunTrailer t = SomeTrailer();
    const std::vector<RunFrame> frames = VariedFrames();
    // The read run takes its frames from these bytes, so they must outlive r and the reader.
    const std::vector<std::uint8_t> bytes = Write(h, frames, t);
    const RunReadResult r = ReadRun(bytes);
    ASSERT_EQ(r.error, RunError::None) << r.message;
    EXPECT_EQ(r.run.header.simulation, h.simulation);
    EXPECT_EQ(r.run.header.generator, h.generator);
    EXPECT_EQ(r.run.header.settings, h.settings);
    EXPECT_EQ(r.run.header.type, h.type);
    EXPECT_EQ(r.run.header.level, h.level);
    EXPECT_EQ(r.run.header.counterFrequency, h.counterFrequency);
    EXPECT_EQ(r.run.header.lastCounter, h.lastCounter);
    EXPECT_EQ(r.run.header.lastTick, h.lastTick);
    EXPECT_EQ(r.run.header.flags, h.flags);
    EXPECT_EQ(r.run.header.attempt, h.attempt);
    EXPECT_EQ(r.run.trailer.score, t.score);
    EXPECT_EQ(r.run.trailer.lastLevel, t.lastLevel);
    EXPECT_EQ(r.run.trailer.digest, t.digest);
    EXPECT_EQ(r.run.trailer.end, t.end);
    ASSERT_EQ(r.run.frames, frames.size());
    RunFrameReader reader(r.run);
    // One frame is reused for every Next, so a field the reader failed to reset would show up as a
    // difference.
    auto got = std::make_unique<RunFrame>();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        ASSERT_TRUE(reader.Next(*got)) << i;
        EXPECT_TRUE(SameFrame(*got, frames[i])) << "frame " << i;
    }
    // After the last frame the reader must say so and not decode into the bytes that follow.
    EXPECT_FALSE(reader.Next(*got));
}

TEST(RunFileTest, AStateCheckEveryHundredAndFiftyFrames) {
    // 320 frames: checks fall due after 150 and 300, and the last 20 need none.
    const std::vector<RunFrame> frames(2 * kRunCheckFrames + 20, Steady(5013, 5'013'333, 1));
    const std::vector<std::uint8_t> bytes = Write(SomeHeader(), frames, SomeTrailer());
    const RunReadResult r = ReadRun(bytes);
    ASSERT_EQ(r.error, RunError::None) << r.message;
    ASSERT_EQ(CheckCount(r.run), 2u);
    EXPECT_EQ(CheckAt(r.run, 0), NumberedCheck(150));
    EXPECT_EQ(CheckAt(r.run, 1), NumberedCheck(300));

    // A writer that missed a check keeps no run; a file that claims too few is refused.
    RunWriter w;
    w.Begin(SomeHeader());
    // Frames are accepted without their checks; only Finish notices that two are missing.
    for (const RunFrame& f : frames) ASSERT_TRUE(w.AddFrame(f));
    EXPECT_FALSE(w.Finish(SomeTrailer()).has_value());
    std::vector<std::uint8_t> fewer = bytes;
    // Counts back from the end: 22 bytes of trailer and checksum (1 + 1 + 4 + 4 + 8 + 4), the two
    // checks, then the four-byte count, whose lowest byte comes first.
    const std::size_t countAt = bytes.size() - 22 - 2 * kRunCheckBytes - 4;
    ASSERT_EQ(fewer[countAt], 2);
    fewer[countAt] = 1;
    // Without a new checksum the file would be refused as Damaged before its count was looked at.
    Resum(fewer);
    const RunReadResult f = ReadRun(fewer);
    EXPECT_EQ(f.error, RunError::Inconsistent);
    EXPECT_NE(f.message.find("1 checks of its state for 320 frames"), std::string::npos) << f.message;
}

// The header holds a fresh game's inputs and nothing else: no real, no
// input and nothing of the menus. The frame count follows the attempt.
TEST(RunFileTest, TheHeaderHoldsOnlyAFreshGamesInputs) {
    const RunHeader h = SomeHeader();
    const std::vector<std::uint8_t> bytes = Write(h, {Steady(5013, 5'013'333, 1)}, SomeTrailer());
    // magic 4, format 2, simulation 8, generator 8, settings 18, type 1,
    // level 4, frequency 8, counter 8, tick 4, flags 1, attempt 1 + n.
    const std::size_t framesAt =
        4 + 2 + 8 + 8 + kRunSettingsBytes + 1 + 4 + 8 + 8 + 4 + 1 + 1 + h.attempt.size;
    ASSERT_GT(bytes.size(), framesAt + 4);
    EXPECT_EQ(bytes[4], kRunFormatVersion);
    EXPECT_EQ(bytes[framesAt - 1 - h.attempt.size], h.attempt.size);
    EXPECT_EQ(bytes[framesAt], 1);  // one frame
    // The count is four bytes, lowest first, so the other three are zero. A header field added or
    // dropped would shift these positions and fail here.
    EXPECT_EQ(bytes[framesAt + 1] | bytes[framesAt + 2] | bytes[framesAt + 3], 0);
}

// A run as an older release wrote it (format 3): the game before it in the
// header, its first frame written against the pointer kept there.
struct OlderRun {
    std::uint64_t simulation = 0x1122334455667788ull;
    double pointerX = 1.0271, pointerY = -3.25;
    std::uint8_t flags = 1 | 2;
    PointerState pointer;
    // Written field by field because RunWriter writes only the current format. The order and
    // widths are the format itself, so a change here makes a different file.
    std::vector<std::uint8_t> Bytes(const std::vector<RunFrame>& frames) const {
        std::vector<std::uint8_t> file(4096);
        ByteSink out(file);
        out.Bytes(kRunMagic);
        out.Fixed(3, 2);
        out.Fixed(simulation, 8);
        const RunHeader h = SomeHeader();
        out.Fixed(h.generator, 8);
        out.Bytes(h.settings);
        out.Byte(h.type);
        out.Fixed(static_cast<std::uint32_t>(h.level), 4);
        out.Fixed(static_cast<std::uint64_t>(h.counterFrequency), 8);
        out.Fixed(static_cast<std::uint64_t>(h.lastCounter), 8);
        out.Fixed(h.lastTick, 4);
        out.Real(pointerX);
        out.Real(pointerY);
        out.Fixed(200, 4);  // the scene light, rising
        out.Byte(1);
        out.Byte(flags);
        out.Byte(0);         // no attempt
        out.Fixed(0x10, 1);  // a key held
        // Together with the byte above this makes 40 bytes.
        for (int i = 1; i < 40; ++i) out.Byte(0);
        const std::uint32_t ints[] = {pointer.mouseXBits,
                                      pointer.mouseYBits,
                                      static_cast<std::uint32_t>(pointer.cursorX),
                                      static_cast<std::uint32_t>(pointer.cursorY),
                                      static_cast<std::uint32_t>(pointer.left),
                                      static_cast<std::uint32_t>(pointer.top),
                                      static_cast<std::uint32_t>(pointer.right),
                                      static_cast<std::uint32_t>(pointer.bottom),
                                      static_cast<std::uint32_t>(pointer.caption)};
        for (const std::uint32_t v : ints) out.Fixed(v, 4);
        out.Byte(pointer.known);
        // The frames go into a buffer of their own first, because their count and their length in
        // bytes stand before them in the file.
        std::vector<std::uint8_t> frameRoom(4096);
        ByteSink frameOut(frameRoom);
        // The first frame is encoded as a change from this pointer, so the reader must start from
        // the one in the file's header to decode it.
        FrameCodecState state = StartState(h, pointer);
        for (const RunFrame& f : frames) EncodeFrame(frameOut, f, state);
        out.Fixed(frames.size(), 4);
        out.Fixed(frameOut.Used(), 4);
        out.Bytes(std::span(frameRoom).first(frameOut.Used()));
        out.Fixed(0, 4);  // no checks: fewer than 150 frames
        const RunTrailer t = SomeTrailer();
        out.Byte(static_cast<std::uint8_t>(t.end));
        out.Byte(t.type);
        out.Fixed(static_cast<std::uint32_t>(t.lastLevel), 4);
        out.Fixed(static_cast<std::uint32_t>(t.score), 4);
        out.Fixed(t.digest, 8);
        // Holds the place of the checksum. The file must be cut to its used length before Resum,
        // which writes to the last four bytes.
        out.Fixed(0, 4);
        file.resize(out.Used());
        Resum(file);
        return file;
    }
};

// Older formats are read for the version they name, their first frame
// decoded against their own pointer; what no game makes is refused by name,
// and so is an older format that claims this game's version.
TEST(RunFileTest, AnOlderFormatIsReadForTheVersionItNames) {
    // Only a reader that starts from the stored pointer gives back cursorX 120, since the frame
    // itself records no change.
    RunFrame first = Steady(5013, 5'013'333, 1);
    first.pointer.cursorX = 120;
    first.pointer.known = 1;
    OlderRun older;
    older.pointer = first.pointer;  // as the recorder kept it: no change in the first frame
    const std::vector<std::uint8_t> bytes = older.Bytes({first});  // the run reads its frames from these
    const RunReadResult r = ReadRun(bytes);
    ASSERT_EQ(r.error, RunError::None) << r.message;
    EXPECT_EQ(r.run.header.simulation, older.simulation);
    EXPECT_EQ(r.run.header.flags, 0) << "the older flags of what a game carried are not this format's";
    RunFrameReader reader(r.run);
    auto got = std::make_unique<RunFrame>();
    ASSERT_TRUE(reader.Next(*got));
    EXPECT_TRUE(SameFrame(*got, first));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        OlderRun run;
        const char* says;
    };
    std::vector<Case> cases;
    // Seven values for each coordinate, with the other left good so the message must name the
    // right one. 1e9 is an ordinary finite number, so a test for NaN and infinity alone would not
    // be enough.
    for (const double v : {nan, -nan, inf, -inf, 1e300, -1e300, 1e9}) {
        OlderRun x = older, y = older;
        x.pointerX = v;
        y.pointerY = v;
        cases.push_back({"pointer x", x, "impossible pointer x"});
        cases.push_back({"pointer y", y, "impossible pointer y"});
    }
    OlderRun flag = older;
    // Flags 1 and 2 are accepted above, so it is this unknown bit that must be refused.
    flag.flags = 8;
    cases.push_back({"unknown flag", flag, "header holds impossible values"});
    OlderRun ours = older;
    ours.simulation = SimulationVersion();
    cases.push_back({"this version", ours, "no game of its version writes"});
    for (const Case& c : cases) {
        // The file is a temporary that is gone after this statement, so only the error and message
        // may be used below, not the run's frames.
        const RunReadResult bad = ReadRun(c.run.Bytes({first}));
        EXPECT_EQ(bad.error, RunError::Inconsistent) << c.name;
        EXPECT_NE(bad.message.find(c.says), std::string::npos) << c.name << ": " << bad.message;
    }
}

// A minute of play at 75 frames a second, with the real clock's jitter of a
// few hundred microseconds, a reading count that changes now and then and a
// key change every second, stays well inside the 16 KiB a minute may take.
TEST(RunFileTest, AMinuteOfSteadyPlayIsSmall) {
    RunWriter w;
    w.Begin(SomeHeader());
    std::int64_t us = 5'000'000;
    // A fixed seed gives the same jitter, and so the same file size, on every run.
    std::uint32_t seed = 1;
    for (int frame = 1; frame <= 75 * 60; ++frame) {
        seed = seed * 1103515245u + 12345u;
        // Adds between -300 and +299 microseconds to each step. The cast to int comes before the
        // subtraction, which would wrap in unsigned arithmetic.
        us += 13'333 + static_cast<int>((seed >> 16) % 600) - 300;
        // The reading count goes 30, 31, 32 and round again, changing every 300 frames, which is
        // four seconds.
        RunFrame f = Steady(static_cast<std::uint32_t>(us / 1000), us, 30 + (frame / 300) % 3);
        if (frame % 75 == 0) {
            f.inputCount = 1;
            f.input[0] = {205, kInputToggled | kInputPressed};
        }
        ASSERT_TRUE(w.AddFrame(f));
        if (w.Frames() % kRunCheckFrames == 0) w.AddCheck(NumberedCheck(w.Frames()));
    }
    const auto file = w.Finish(SomeTrailer());
    ASSERT_TRUE(file.has_value());
    // 16,384 bytes over 4500 frames leaves about 3.6 bytes a frame, with the 30 state checks,
    // header and trailer included.
    EXPECT_LT(file->size(), 16u * 1024u);
    RecordProperty("bytes_per_minute", static_cast<int>(file->size()));
}

// Each damaged file gets its own error and a message that says what is wrong.
TEST(RunFileTest, BadFilesAreRefusedWithTheirReason) {
    const std::vector<std::uint8_t> good = Write(SomeHeader(), VariedFrames(), SomeTrailer());
    // The writer takes the impossible values below as they are; refusing them is left to ReadRun.
    RunHeader badType = SomeHeader();
    badType.type = 7;
    RunTrailer otherType = SomeTrailer();
    otherType.type = 3;
    RunFrame badInput = Steady(5013, 5'013'333, 1);
    badInput.inputCount = 1;
    badInput.input[0] = {300, kInputToggled};

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        RunError error;
        const char* says;
    };
    std::vector<Case> cases;
    // All zeros, so it has no magic either: the size must be tested first for this error to come
    // out.
    cases.push_back(
        {"oversized", std::vector<std::uint8_t>(kRunMaxBytes + 1), RunError::Oversized, "more than"});
    cases.push_back({"empty", {}, RunError::NotARun, "not a run"});
    std::vector<std::uint8_t> magic = good;
    magic[0] = 'X';
    cases.push_back({"other magic", magic, RunError::NotARun, "not a run"});
    std::vector<std::uint8_t> format = good;
    // The checksum is left stale here, so the format must be judged before it.
    format[4] = 1;
    cases.push_back({"other format", format, RunError::OtherFormat, "format 1"});
    // Byte 30 lies inside the settings, which run from 22 to 40.
    cases.push_back({"truncated header", std::vector<std::uint8_t>(good.begin(), good.begin() + 30),
                     RunError::Truncated, "truncated"});
    // The trailer, checksum and empty check count take 26 bytes, so cutting 40 removes the last 14
    // bytes of the frames as well.
    cases.push_back({"truncated frames", std::vector<std::uint8_t>(good.begin(), good.end() - 40),
                     RunError::Truncated, "truncated"});
    cases.push_back({"truncated end", std::vector<std::uint8_t>(good.begin(), good.end() - 3),
                     RunError::Truncated, "truncated"});
    std::vector<std::uint8_t> flipped = good;
    // The digest takes the eight bytes before the four of the checksum, so ten from the end is
    // within it. No field becomes impossible, and only the checksum can tell.
    flipped[good.size() - 10] ^= 0x40;  // inside the trailer's digest
    cases.push_back({"a byte changed", flipped, RunError::Damaged, "checksum"});
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    cases.push_back({"bytes after the end", longer, RunError::Inconsistent, "after its end"});
    cases.push_back(
        {"impossible header", Write(badType, {}, SomeTrailer()), RunError::Inconsistent, "header"});
    RunHeader unknownFlag = SomeHeader();
    unknownFlag.flags = kRunKnownFlags + 1;
    cases.push_back(
        {"unknown flag", Write(unknownFlag, {}, SomeTrailer()), RunError::Inconsistent, "header"});
    cases.push_back(
        {"end of another type", Write(SomeHeader(), {}, otherType), RunError::Inconsistent, "end holds"});
    // A good frame comes first to show that the message counts frames from 1.
    cases.push_back({"impossible frame", Write(SomeHeader(), {Steady(5013, 1, 1), badInput}, SomeTrailer()),
                     RunError::Inconsistent, "frame 2: a frame names an input"});

    for (const Case& c : cases) {
        const RunReadResult r = ReadRun(c.bytes);
        EXPECT_EQ(r.error, c.error) << c.name << ": " << r.message;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << c.name << ": " << r.message;
    }
}

// No prefix of a good run reads as a run.
TEST(RunFileTest, EveryPrefixIsRefused) {
    const std::vector<std::uint8_t> good = Write(SomeHeader(), VariedFrames(), SomeTrailer());
    // Cuts at every byte, and so also exactly between two fields, where no value is left half
    // read. The full length is left out, as that one is a good run.
    for (std::size_t n = 0; n < good.size(); ++n) {
        const RunReadResult r = ReadRun(std::span(good).first(n));
        EXPECT_NE(r.error, RunError::None) << n;
        EXPECT_FALSE(r.message.empty()) << n;
    }
}

TEST(RunFileTest, ARunThatOutgrowsItsRoomIsAbandoned) {
    RunWriter w;
    w.Begin(SomeHeader());
    RunFrame heavy = Steady(5013, 5'013'333, 1);
    heavy.inputCount = kInputCodes;
    // Every code has an entry, which makes the frame as full of input as it can be and fills the
    // room soon.
    for (int c = 0; c < kInputCodes; ++c) heavy.input[c] = {static_cast<std::uint16_t>(c), kInputPressed};
    int added = 0;
    while (w.AddFrame(heavy)) ++added;
    // Shows that the writer took many such frames and stopped for lack of room, not because it
    // refused the frame itself.
    EXPECT_GT(added, 1000);
    // No state checks were added, and that alone would make Finish return nothing, so this is the
    // line that shows the writer gave up.
    EXPECT_TRUE(w.Abandoned());
    EXPECT_FALSE(w.Finish(SomeTrailer()).has_value());
}

}  // namespace
}  // namespace gw
