// Small, valid game files for tests: PNG pictures, WAV sounds, the quad
// mesh, texture packs. Written by hand so tests need no generated assets.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gw::test {

using Bytes = std::vector<std::uint8_t>;

// An RGBA PNG of one colour (stored, uncompressed deflate).
Bytes MakePng(int width, int height, std::uint32_t rgba = 0xFFFFFFFFu);
// A 16-bit PCM WAV of silence.
Bytes MakeWav(double seconds, int channels = 1, int sampleRate = 44100);
// An uncompressed 32-bit DDS (A8R8G8B8) of one colour.
Bytes MakeDds(int width, int height, std::uint32_t argb = 0xFFFFFFFFu);
// A font file covering printable ASCII, every glyph a 2 x 2 block.
Bytes MakeTinyFont();
// The 1.6 x 1.6 quad mesh in the DirectX text format.
std::string QuadMeshText();
// A texture pack: index pairs from offset 0, then the entries.
Bytes MakePack(const std::vector<Bytes>& entries);

void WriteFile(const std::filesystem::path& path, const Bytes& bytes);
void WriteFile(const std::filesystem::path& path, const std::string& text);

// A fresh temporary game folder with data/ and sound/, removed at the end.
class TempGameDir {
public:
    TempGameDir();
    ~TempGameDir();
    TempGameDir(const TempGameDir&) = delete;
    TempGameDir& operator=(const TempGameDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes data/sprite.x, the quad every sprite needs.
    void WriteQuadMesh() const;

private:
    std::filesystem::path path_;
};

}  // namespace gw::test
