// The engine's state behind the facade. One instance per Engine.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/font_format.h"
#include "engine/core/handle_table.h"
#include "engine/core/input_state.h"
#include "engine/core/mesh_file.h"
#include "engine/core/particles.h"
#include "engine/devices.h"
#include "engine/engine.h"

namespace gw {

class Clock;
class GamePaths;

// One decoded picture on the device, shared by every texture handle made
// with the same id or path.
struct SharedImage {
    DeviceTexture device;
    int refs = 0;
};

// The images by key ("id:<n>" or "path:<file>"). A texture holds its
// image's place: a map's places stay valid until that image is erased, which
// happens only with its last texture, and the draw then finds the image
// without comparing keys.
using ImageMap = std::map<std::string, SharedImage>;

struct TextureRecord {
    ImageMap::iterator image;
};

struct MeshRecord {
    QuadMesh quad;
    bool shown = false;
    float alpha = 1;
    int priority = 0;
    std::int32_t texture = 0;
    TVector3 location;
    float sx = 1, sy = 1;
    std::uint64_t sequence = 0;
};

struct SpriteRecord {
    QuadMesh quad;
    std::int32_t texture = 0;
    TFloat2 scale{1, 1};
    TFloat2 location;
    int priority = 0;
    bool shown = false;
};

struct SoundData {
    int device = 0;
    int refs = 0;
};

struct SoundRecord {
    std::string path;
    int voice = 0;
    float volume = 1;  // as last set
};

struct FontRecord {
    FontFile file;
    std::int32_t texture = 0;
    int atlasWidth = 0, atlasHeight = 0;
};

struct PrintItem {
    std::int32_t font = 0;
    TColour colour;
    float x = 0, y = 0, sx = 1, sy = 1, factor = 0;
    bool centred = false;
    std::size_t textStart = 0, textLength = 0;
};

class EngineCore {
public:
    EngineCore(Clock& clock, const GamePaths& paths, DeviceFactory& factory);

    // Reads a game file whole; nothing (and a line on stderr) when it cannot.
    std::optional<std::vector<std::uint8_t>> ReadGameFile(std::string_view name, const char* what) const;
    std::optional<QuadMesh> LoadMesh(std::string_view name);
    std::int32_t AddTexture(const std::string& key, std::span<const std::uint8_t> encoded,
                            bool smooth = false);
    std::int32_t AddTextureRGBA(const std::string& key, const ImageRGBA& image);
    void ReleaseTexture(std::int32_t handle);
    const SharedImage* ImageOf(std::int32_t texture) const;

    void DestroyAll();  // closing the engine destroys every engine object
    void RenderFrame(bool stepSimulation);
    int DrawMeshes(RenderDevice& device);  // the quads drawn

    Clock& clock;
    const GamePaths& paths;
    DeviceFactory& factory;

    Devices devices;
    bool open = false, rendering = false, initialized = false, executing = false;
    // Objects made after a close are bare handles (see Engine::BareObjectsAfterRestart).
    bool bareAfterClose = false, bare = false;
    int errorFlag = 0;
    std::array<std::int32_t, 6> settings{};

    HandleTable<TextureRecord> textures;
    ImageMap images;
    std::map<std::string, QuadMesh> meshFiles;
    HandleTable<MeshRecord> meshes;
    std::uint64_t nextSequence = 0;
    std::vector<std::int32_t> drawOrder;
    bool drawOrderDirty = true;
    HandleTable<SpriteRecord> sprites;

    std::map<std::string, SoundData> soundData;
    HandleTable<SoundRecord> sounds;

    HandleTable<FontRecord> fonts;
    std::vector<PrintItem> prints;
    std::string printText;
    TColour printColour{1, 1, 1, 1};
    bool keepPrints = false;
    std::vector<GlyphQuad> glyphScratch;

    HandleTable<ParticleSystem> particleSystems;
    HandleTable<ParticleEmitter> emitters;
    SprayRandom sprayRandom;

    HandleTable<int> cameras;
    TColour light{1, 1, 1, 1};

    InputState input;
    std::int64_t framePeriodUs = 0, nextFrameUs = 0;
    int quadsLastFrame = 0;
};

}  // namespace gw
