/*
 * Builds small game files byte by byte in memory and puts them on disk. The integer helpers append
 * in a fixed byte order, whatever the host's, and the PNG, WAV, DDS and pack builders lay out
 * their numbers with them. MakeTinyFont embeds a picture from MakePng, and WriteFile stores
 * finished bytes, making the folders they need. TempGameDir owns a folder for such files and
 * removes it when it is destroyed.
 */
#include "tests/support/test_files.h"

#include <fstream>
#include <random>
#include <stdexcept>

#include "engine/core/font_format.h"

namespace gw::test {
namespace {

void Be32(Bytes& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}
void Le32(Bytes& out, std::uint32_t v) {
    for (int s = 0; s < 32; s += 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}
void Le16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

std::uint32_t Crc32(const std::uint8_t* p, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // 0u - (c & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial is
        // mixed in only when a 1 is shifted out.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// The length counts the data alone, but the checksum covers type and data: the 13 bytes of IHDR
// give length 13 and a CRC over 17 bytes.
void Chunk(Bytes& png, const char* type, const Bytes& data) {
    Be32(png, static_cast<std::uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    Be32(png, Crc32(body.data(), body.size()));
}

}  // namespace

Bytes MakePng(int width, int height, std::uint32_t rgba) {
    Bytes raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int x = 0; x < width; ++x)
            for (int s = 24; s >= 0; s -= 8) raw.push_back(static_cast<std::uint8_t>(rgba >> s));
    }
    Bytes z{0x78, 0x01};
    std::size_t pos = 0;
    // A stored block has a 16-bit length, so longer data is split: 128 x 128 pixels make 65664 raw
    // bytes, sent as 65535 and 129. The body runs at least once, so empty data still gets its
    // final block.
    do {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        z.push_back(pos + n == raw.size() ? 1 : 0);
        Le16(z, static_cast<std::uint16_t>(n));
        Le16(z, static_cast<std::uint16_t>(~n));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the uncompressed bytes, which ends the zlib stream high byte first.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    Be32(z, b << 16 | a);
    Bytes png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    Bytes ihdr;
    Be32(ihdr, static_cast<std::uint32_t>(width));
    Be32(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    Chunk(png, "IHDR", ihdr);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

Bytes MakeWav(double seconds, int channels, int sampleRate) {
    const auto frames = static_cast<std::uint32_t>(seconds * sampleRate);
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    Bytes w{'R', 'I', 'F', 'F'};
    // 36 is what follows this field before the samples: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data chunk's header.
    Le32(w, 36 + dataBytes);
    w.insert(w.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Le32(w, 16);
    Le16(w, 1);
    Le16(w, static_cast<std::uint16_t>(channels));
    Le32(w, static_cast<std::uint32_t>(sampleRate));
    Le32(w, static_cast<std::uint32_t>(sampleRate * channels * 2));
    Le16(w, static_cast<std::uint16_t>(channels * 2));
    Le16(w, 16);
    w.insert(w.end(), {'d', 'a', 't', 'a'});
    Le32(w, dataBytes);
    w.resize(w.size() + dataBytes, 0);
    return w;
}

Bytes MakeDds(int width, int height, std::uint32_t argb) {
    Bytes b;
    const std::uint32_t header[] = {0x20534444u, 124, 0x100F, static_cast<std::uint32_t>(height),
                                    static_cast<std::uint32_t>(width)};
    for (std::uint32_t v : header) Le32(b, v);
    b.resize(76, 0);
    // Size, flags for RGB with alpha, no FourCC, 32 bits, then the red, green, blue and alpha
    // masks, which fit pixels that Le32 writes from 0xAARRGGBB.
    const std::uint32_t format[] = {32, 0x41, 0, 32, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u};
    for (std::uint32_t v : format) Le32(b, v);
    b.resize(128, 0);
    for (int i = 0; i < width * height; ++i) Le32(b, argb);
    return b;
}

Bytes MakeTinyFont() {
    FontFile font;
    font.lineHeightPx = 10;
    font.unitsPerPx = 0.1f;
    font.baselinePx = 8;
    font.firstCode = 32;
    // 95 glyphs from code 32 reach 126, the last printable ASCII character.
    font.glyphs.resize(95, FontGlyph{0, 0, 2, 2, 0, 0, 5});
    font.png = MakePng(4, 4);
    return SerializeFontFile(font);
}

std::string QuadMeshText() {
    return "xof 0303txt 0032\n"
           "Mesh Quad {\n 4;\n -0.8;0.8;0.0;,\n 0.8;0.8;0.0;,\n 0.8;-0.8;0.0;,\n -0.8;-0.8;0.0;;\n"
           " 2;\n 3;0,1,2;,\n 3;0,2,3;;\n"
           " MeshTextureCoords {\n  4;\n  0.0;0.0;,\n  1.0;0.0;,\n  1.0;1.0;,\n  0.0;1.0;;\n }\n}\n";
}

// Each entry takes 8 index bytes: its offset from the start of the pack, then its size. Entries of
// 3 and 5 bytes give (16, 3) and (19, 5) in a pack of 24 bytes.
Bytes MakePack(const std::vector<Bytes>& entries) {
    Bytes pack;
    std::uint32_t offset = static_cast<std::uint32_t>(entries.size() * 8);
    for (const auto& e : entries) {
        Le32(pack, offset);
        Le32(pack, static_cast<std::uint32_t>(e.size()));
        offset += static_cast<std::uint32_t>(e.size());
    }
    for (const auto& e : entries) pack.insert(pack.end(), e.begin(), e.end());
    return pack;
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    WriteFile(path, Bytes(text.begin(), text.end()));
}

TempGameDir::TempGameDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("gravewake-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_ / "data");
    std::filesystem::create_directories(path_ / "sound");
}

TempGameDir::~TempGameDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing, since an exception leaving a
    // destructor would end the test program.
    std::filesystem::remove_all(path_, ec);
}

void TempGameDir::WriteQuadMesh() const {
    WriteFile(path_ / "data" / "sprite.x", QuadMeshText());
}

}  // namespace gw::test
