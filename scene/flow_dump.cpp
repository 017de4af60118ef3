/*
 * Writes the menu, light, settings and record state as fields of the JSON object the caller has
 * open. DumpFlow sets the order and passes both copies of the settings through DumpSettings, each
 * under its own key. Names and countries go through AnsiToUtf8 on the way.
 */
#include <array>
#include <string>
#include <string_view>

#include "scene/game_context.h"
#include "scene/state_dump.h"

namespace gw {

namespace {

// Names and countries are Windows-1252 bytes; JSON wants UTF-8.
std::string AnsiToUtf8(std::string_view text) {
    // 0x80..0x9F of the code page; 0 marks the five bytes it leaves unused.
    static constexpr std::array<char16_t, 32> kHigh = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    std::string out;
    for (char ch : text) {
        // char may be signed, and a negative value would fail the range tests below.
        const unsigned char c = static_cast<unsigned char>(ch);
        unsigned code = c;
        // Outside 0x80..0x9F the byte is its own code point. The unused bytes become U+FFFD, the
        // replacement character, so the output stays valid UTF-8.
        if (c >= 0x80 && c <= 0x9F) code = kHigh[c - 0x80] ? kHigh[c - 0x80] : 0xFFFD;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            // Two bytes: 0xE9 gives C3 A9.
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // Three bytes are enough, as the table holds nothing above 0xFFFF: byte 0x80 maps to
            // 0x20AC and gives E2 82 AC.
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

void DumpSettings(const TSettings& s, std::string_view key, JsonWriter& out) {
    // The converted country is a temporary string that lives until the end of this whole chained
    // statement, so the view passed to Field is valid during the call.
    out.BeginObject(key)
        .Field("windowed", int(s.Windowed))
        .Field("soundOn", int(s.SoundOn))
        .Field("musicOn", int(s.MusicOn))
        .Field("country", std::string_view(AnsiToUtf8(s.Country.Text())))
        .Field("keepKeyCode", int(s.KeepKeyCode))
        .Field("keepKeyShift", int(s.KeepKeyShift))
        .Field("keepKeyAlt", int(s.KeepKeyAlt))
        .Field("keepKeyCtrl", int(s.KeepKeyCtrl))
        .EndObject();
}

// Writes an array of arrays without keys, so a table is known only by its place. Each entry is
// written, whatever it holds.
void DumpRecords(const TRecords& records, JsonWriter& out) {
    out.BeginArray("records");
    for (const TRecordTable& table : records) {
        out.BeginArray();
        for (const TRecordEntry& entry : table)
            out.BeginObject()
                .Field("name", std::string_view(AnsiToUtf8(entry.Name.Text())))
                .Field("score", entry.Score)
                .EndObject();
        out.EndArray();
    }
    out.EndArray();
}

}  // namespace

void DumpFlow(GameContext& game, JsonWriter& out) {
    out.Field("gameState", static_cast<int>(game.GameState))
        .Field("gameStateName", GameStateName(game.GameState))
        .Field("menuMode", static_cast<int>(game.MenuMode))
        .Field("frameFactor", game.FrameFactor)
        .Field("sceneBrightness", game.SceneBrightness)
        .Field("brightnessRising", static_cast<int>(game.BrightnessRising))
        .Field("pulsePhase", game.PulsePhase);
    DumpSettings(game.Data.Settings, "settings", out);
    DumpSettings(game.Data.EditSettings, "editSettings", out);
    out.Field("difficultyType", static_cast<int>(game.Data.DifficultyType))
        .Field("recordPlace", game.Data.RecordPlace);
    DumpRecords(game.Data.Records, out);
}

}  // namespace gw
