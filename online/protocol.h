// The world high-score protocol, shared by the game and gravewake-scores.
//
// The game asks   <base>/cgi/version.pl?version&prg=Gravewake
// and the server answers "OK|...": the fifth '|'-separated piece is a
// single-use value p. The game then sends
//                 <base>/cgi/version.pl?hs&prg=Gravewake&inf=<packed payload>
// where the payload is
//   type=<0..2>|name=<letters>|score=<digits>|key=<kKeyCharacter>|p=<p>|add=<letters>|z=
// padded with '0' to a multiple of 5 characters and packed into 5-bit
// symbols of kAlphabet, most significant bit first. The world page is
//                 <base>/cgi/version.pl?prg=Gravewake&show&type=<0..2>
//
// Header only: the server links nothing else of the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gw::protocol {

inline constexpr std::string_view kProgram = "Gravewake";
// 23 capitals and 9 digits; I, O, Q and 0 are left out so no two look alike.
inline constexpr std::string_view kAlphabet = "KXTM7RFW2ZCJ9PVAH5EN3BGL8SUY4D61";
static_assert(kAlphabet.size() == 32);
inline constexpr char kKeyCharacter = 'W';
inline constexpr std::size_t kMaxTextLength = 10;  // names and countries
inline constexpr std::size_t kMaxNonceLength = 64;

// The one script every request goes to.
inline constexpr std::string_view kScriptPath = "/cgi/version.pl";

inline std::string VersionPath() {
    return std::string(kScriptPath) + "?version&prg=" + std::string(kProgram);
}
inline std::string SubmitPath(std::string_view packed) {
    return std::string(kScriptPath) + "?hs&prg=" + std::string(kProgram) + "&inf=" + std::string(packed);
}
inline std::string WorldPagePath(int type) {
    return std::string(kScriptPath) + "?prg=" + std::string(kProgram) + "&show&type=" + std::to_string(type);
}

// After a stored result, its run (the body, at most the run format's
// largest, kRunMaxBytes of runs/run_format.h) goes to
// the same script by POST, naming the same p; the world page links each run
// at RunPath.
inline std::string RunUploadPath(std::string_view p) {
    return std::string(kScriptPath) + "?run&prg=" + std::string(kProgram) + "&p=" + std::string(p);
}
inline std::string RunPath(std::int64_t row) {
    return std::string(kScriptPath) + "?watch&prg=" + std::string(kProgram) + "&id=" + std::to_string(row);
}

// Before a game, the game may ask for an attempt: the server answers
// "OK|<attempt>", a text it signed, "A1.<id>.<seed>.<issued>.<mac>", whose
// seed (16 hex digits) the game starts from. The game tells the server when
// that game starts and when it ends, and its run names the attempt. Nothing
// of the player goes with these three.
inline std::string AttemptPath() {
    return std::string(kScriptPath) + "?attempt&prg=" + std::string(kProgram);
}
inline std::string AttemptStartPath(std::string_view attempt) {
    return std::string(kScriptPath) + "?attempt_start&prg=" + std::string(kProgram) +
           "&a=" + std::string(attempt);
}
inline std::string AttemptEndPath(std::string_view attempt) {
    return std::string(kScriptPath) + "?attempt_end&prg=" + std::string(kProgram) +
           "&a=" + std::string(attempt);
}
inline constexpr std::size_t kMaxAttemptLength = 96;
// The attempt of an answer "OK|<attempt>"; empty when there is none.
inline std::string AttemptOf(std::string_view response) {
    if (response.size() < 3 || response.substr(0, 3) != "OK|") return {};
    std::string_view attempt = response.substr(3);
    while (!attempt.empty() && (attempt.back() == '\n' || attempt.back() == '\r')) attempt.remove_suffix(1);
    return attempt.size() <= kMaxAttemptLength ? std::string(attempt) : std::string();
}
// The seed an attempt names: the third of its '.'-separated fields, 16 hex
// digits, not all zero; nothing for any other text.
inline std::optional<std::uint64_t> AttemptSeed(std::string_view attempt) {
    for (int skip = 0; skip < 2; ++skip) {
        const std::size_t dot = attempt.find('.');
        if (dot == std::string_view::npos) return std::nullopt;
        attempt.remove_prefix(dot + 1);
    }
    const std::string_view seed = attempt.substr(0, attempt.find('.'));
    if (seed.size() != 16 || seed.size() == attempt.size()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : seed) {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) return std::nullopt;
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    if (value == 0) return std::nullopt;
    return value;
}

// How the server refuses a result whose p is of no more use (the body of a
// 400): the game then asks for a fresh p. On any other failure it sends the
// same result again with the same p, which the server takes once.
inline constexpr std::string_view kNonceSpent = "Bad request: p spent";
inline constexpr std::string_view kNonceExpired = "Bad request: p expired";
inline constexpr std::string_view kRunMimeType = "application/x-gravewake-run";

// The first two characters are exactly "OK".
inline bool IsOk(std::string_view response) {
    return response.size() >= 2 && response.substr(0, 2) == "OK";
}

// The fifth '|'-separated piece, when the response holds at least five '|';
// empty otherwise.
inline std::string NonceOf(std::string_view response) {
    std::string_view piece;
    for (int cut = 0; cut < 5; ++cut) {
        const std::size_t bar = response.find('|');
        if (bar == std::string_view::npos) return {};
        piece = response.substr(0, bar);
        response.remove_prefix(bar + 1);
    }
    return std::string(piece);
}

struct Result {
    int type = 0;  // difficulty type - 1: 0..2
    std::string name;
    std::int64_t score = 0;
    std::string nonce;  // p
    std::string country;

    friend bool operator==(const Result&, const Result&) = default;
};

inline std::string BuildPayload(const Result& r) {
    std::string text = "type=" + std::to_string(r.type) + "|name=" + r.name +
                       "|score=" + std::to_string(r.score) + "|key=" + std::string(1, kKeyCharacter) +
                       "|p=" + r.nonce + "|add=" + r.country + "|z=";
    while (text.size() % 5 != 0) text += '0';
    return text;
}

// Every 5 characters give 8 symbols.
inline std::string Pack(std::string_view payload) {
    std::string bits;
    for (const char ch : payload)
        for (int b = 7; b >= 0; --b) bits += (static_cast<unsigned char>(ch) >> b) & 1 ? '1' : '0';
    while (bits.size() % 5 != 0) bits.insert(bits.begin(), '0');
    std::string symbols;
    for (std::size_t i = 0; i < bits.size(); i += 5) {
        unsigned v = 0;
        for (std::size_t b = 0; b < 5; ++b) v = v << 1 | static_cast<unsigned>(bits[i + b] - '0');
        symbols += kAlphabet[v];
    }
    return symbols;
}

// The payload of a packed text, or nothing when a symbol is not in the
// alphabet or the length is not a multiple of 8 symbols.
inline std::optional<std::string> Unpack(std::string_view symbols) {
    if (symbols.empty() || symbols.size() % 8 != 0) return std::nullopt;
    std::string payload;
    std::uint64_t acc = 0;
    int held = 0;
    for (const char s : symbols) {
        const std::size_t v = kAlphabet.find(s);
        if (v == std::string_view::npos) return std::nullopt;
        acc = acc << 5 | v;
        held += 5;
        if (held >= 8) {
            held -= 8;
            payload += static_cast<char>((acc >> held) & 0xFF);
        }
    }
    return payload;
}

inline bool IsLetters(std::string_view text) {
    for (const char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    return true;
}

// Strictly the payload BuildPayload makes: the pieces in order, letters-only
// names of at most 10, a type 0..2, the key character, a nonce of letters,
// digits and '-', and only '0' padding to a multiple of 5.
inline std::optional<Result> ParsePayload(std::string_view text) {
    if (text.size() % 5 != 0) return std::nullopt;
    Result r;
    const auto field = [&](std::string_view prefix, std::string_view& value) {
        if (text.substr(0, prefix.size()) != prefix) return false;
        text.remove_prefix(prefix.size());
        const std::size_t bar = text.find('|');
        if (bar == std::string_view::npos) return false;
        value = text.substr(0, bar);
        text.remove_prefix(bar + 1);
        return true;
    };
    std::string_view type, name, score, key, nonce, country;
    if (!field("type=", type) || !field("name=", name) || !field("score=", score) || !field("key=", key) ||
        !field("p=", nonce) || !field("add=", country))
        return std::nullopt;
    if (text.substr(0, 2) != "z=") return std::nullopt;
    text.remove_prefix(2);
    if (text.size() > 4 || text.find_first_not_of('0') != std::string_view::npos) return std::nullopt;

    if (type.size() != 1 || type[0] < '0' || type[0] > '2') return std::nullopt;
    r.type = type[0] - '0';
    if (name.size() > kMaxTextLength || !IsLetters(name) || country.size() > kMaxTextLength ||
        !IsLetters(country))
        return std::nullopt;
    r.name = name;
    r.country = country;
    if (score.empty() || score.size() > 10 ||
        score.find_first_not_of("0123456789") != std::string_view::npos ||
        (score.size() > 1 && score[0] == '0'))
        return std::nullopt;
    r.score = std::stoll(std::string(score));
    if (key.size() != 1 || key[0] != kKeyCharacter) return std::nullopt;
    if (nonce.empty() || nonce.size() > kMaxNonceLength) return std::nullopt;
    for (const char c : nonce)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'))
            return std::nullopt;
    r.nonce = nonce;
    return r;
}

}  // namespace gw::protocol
