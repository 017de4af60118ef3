/*
 * Loads game files into shared device pictures and draws each frame from the tables of engine
 * objects. A texture handle refers to an entry in the image map, and the entry's count decides
 * when the device texture is destroyed. RenderFrame draws back to front: meshes, particles, the
 * light over both, then text and sprites. Objects refer to their pictures by handle and look them
 * up at draw time, so one whose texture is gone is skipped.
 */
#include "engine/core/engine_core.h"

#include <algorithm>
#include <fstream>

#include "engine/core/image_probe.h"
#include "platform/clock.h"
#include "platform/frame_rate.h"
#include "platform/game_paths.h"
#include "platform/log.h"

namespace gw {

// Room is set aside up front so that drawing and printing do not allocate until a frame outgrows
// these sizes.
EngineCore::EngineCore(Clock& c, const GamePaths& p, DeviceFactory& f) : clock(c), paths(p), factory(f) {
    drawOrder.reserve(4096);
    prints.reserve(256);
    printText.reserve(16384);
    glyphScratch.reserve(512);
}

std::optional<std::vector<std::uint8_t>> EngineCore::ReadGameFile(std::string_view name,
                                                                  const char* what) const {
    // The name goes through Resolve before any file is opened, and a name it refuses is never
    // tried as a path.
    auto path = paths.Resolve(name);
    if (!path) {
        LogLine("refusing %s name \"%.*s\"", what, int(name.size()), name.data());
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        LogLine("cannot open %s \"%s\"", what, path->string().c_str());
        return std::nullopt;
    }
    // One read of the known size: the music is tens of megabytes, and
    // growing a vector a character at a time cost most of the start-up.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure, which as a size_t would ask for an enormous vector.
    if (size < 0) {
        LogLine("cannot read %s \"%s\"", what, path->string().c_str());
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A read that comes up short sets the stream's fail state, so the caller gets the whole file
    // or nothing.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        LogLine("cannot read %s \"%s\"", what, path->string().c_str());
        return std::nullopt;
    }
    return bytes;
}

std::optional<QuadMesh> EngineCore::LoadMesh(std::string_view name) {
    std::string key(name);
    // Only meshes that parsed are remembered; a missing or damaged file is read again at the next
    // request.
    if (auto it = meshFiles.find(key); it != meshFiles.end()) return it->second;
    auto bytes = ReadGameFile(name, "mesh");
    if (!bytes) return std::nullopt;
    auto quad = ParseMeshFile(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!quad) {
        LogLine("damaged mesh \"%s\"", key.c_str());
        return std::nullopt;
    }
    meshFiles.emplace(key, *quad);
    return quad;
}

std::int32_t EngineCore::AddTexture(const std::string& key, std::span<const std::uint8_t> encoded,
                                    bool smooth) {
    // The key alone decides sharing: when it is already known, the encoded bytes and the smooth
    // flag of this call are not looked at.
    auto it = images.find(key);
    if (it == images.end()) {
        if (!devices.render || !ProbeImageSize(encoded)) {
            LogLine("not a PNG or JPEG picture (%s)", key.c_str());
            return 0;
        }
        auto texture = devices.render->LoadTexture(encoded, smooth);
        if (!texture) {
            LogLine("cannot decode picture (%s)", key.c_str());
            return 0;
        }
        // The count starts at 0 because the increment below serves new and shared images alike.
        it = images.emplace(key, SharedImage{*texture, 0}).first;
    }
    ++it->second.refs;
    return textures.Add(TextureRecord{it});
}

std::int32_t EngineCore::AddTextureRGBA(const std::string& key, const ImageRGBA& image) {
    auto it = images.find(key);
    if (it == images.end()) {
        if (!devices.render) return 0;
        auto texture = devices.render->CreateTexture(image);
        if (!texture) return 0;
        it = images.emplace(key, SharedImage{*texture, 0}).first;
    }
    ++it->second.refs;
    return textures.Add(TextureRecord{it});
}

void EngineCore::ReleaseTexture(std::int32_t handle) {
    TextureRecord* t = textures.Find(handle);
    if (!t) return;
    // Two handles on one key give refs 2: the first release leaves the picture alone, the second
    // destroys it. The map place is copied out first, and the record that still holds it is
    // removed right after the erase, before anything can follow it.
    const auto it = t->image;
    if (--it->second.refs <= 0) {
        if (devices.render) devices.render->DestroyTexture(it->second.device.id);
        images.erase(it);
    }
    textures.Remove(handle);
}

const SharedImage* EngineCore::ImageOf(std::int32_t texture) const {
    const TextureRecord* t = textures.Find(texture);
    // The pointer leads into the image map, so it holds only until the image's last texture is
    // released.
    return t ? &t->image->second : nullptr;
}

// Device objects are freed while the records that hold their ids still exist, and voices go before
// the sound data. The tables' handles keep counting up, so a handle from before the close finds
// nothing afterwards. Parsed meshes in meshFiles are kept, as they hold nothing of the device.
void EngineCore::DestroyAll() {
    if (devices.audio) {
        sounds.ForEach([&](std::int32_t, SoundRecord& s) { devices.audio->DestroyVoice(s.voice); });
        for (auto& [path, data] : soundData) devices.audio->FreeSound(data.device);
    }
    sounds.Clear();
    soundData.clear();
    if (devices.render)
        for (auto& [key, image] : images) devices.render->DestroyTexture(image.device.id);
    images.clear();
    textures.Clear();
    meshes.Clear();
    drawOrder.clear();
    drawOrderDirty = true;
    sprites.Clear();
    fonts.Clear();
    prints.clear();
    printText.clear();
    particleSystems.Clear();
    emitters.Clear();
    cameras.Clear();
}

namespace {

// Engine units to the virtual screen: 8 pixels a unit, origin at the centre.
float ScreenX(float engineX) {
    // -50 maps to 0 and 50 to 800.
    return engineX * 8.0f + 400.0f;
}
float ScreenY(float engineY) {
    // The y axis flips: 37.5 maps to 0 and -37.5 to 600.
    return 300.0f - engineY * 8.0f;
}

void FillSource(QuadDraw& q, const QuadMesh& mesh, const DeviceTexture& t) {
    // A mesh that covers the whole picture leaves the source rectangle at its defaults. Otherwise,
    // u from 0.25 to 0.5 on a picture 256 wide gives srcX 64 and srcW 64.
    if (mesh.u0 == 0 && mesh.v0 == 0 && mesh.u1 == 1 && mesh.v1 == 1) return;
    q.srcX = static_cast<int>(mesh.u0 * t.width);
    q.srcY = static_cast<int>(mesh.v0 * t.height);
    q.srcW = static_cast<int>((mesh.u1 - mesh.u0) * t.width);
    q.srcH = static_cast<int>((mesh.v1 - mesh.v0) * t.height);
}

}  // namespace

int EngineCore::DrawMeshes(RenderDevice& device) {
    int drawn = 0;
    if (drawOrderDirty) {
        drawOrder.clear();
        meshes.ForEach([&](std::int32_t h, MeshRecord&) { drawOrder.push_back(h); });
        // Creation numbers are unique, so the order is total and std::sort
        // gives the stable order without stable_sort's scratch buffer: a
        // stake thrown in play must not reach the heap.
        std::sort(drawOrder.begin(), drawOrder.end(), [&](std::int32_t a, std::int32_t b) {
            // The handles were collected just above from live meshes, so Find cannot return null
            // here.
            const MeshRecord& ma = *meshes.Find(a);
            const MeshRecord& mb = *meshes.Find(b);
            if (ma.priority != mb.priority) return ma.priority < mb.priority;
            return ma.sequence < mb.sequence;
        });
        drawOrderDirty = false;
    }
    for (std::int32_t h : drawOrder) {
        const MeshRecord* m = meshes.Find(h);
        // The list can outlive a mesh, so each handle is looked up again.
        if (!m || !m->shown || m->alpha <= 0) continue;
        const SharedImage* image = ImageOf(m->texture);
        if (!image) continue;
        QuadDraw q;
        q.texture = image->device.id;
        FillSource(q, m->quad, image->device);
        q.w = (m->quad.maxX - m->quad.minX) * m->sx * 8.0f;
        q.h = (m->quad.maxY - m->quad.minY) * m->sy * 8.0f;
        // The sign of the width carries the mirroring, so it must be read before abs removes it.
        q.flipX = q.w < 0;
        q.w = std::abs(q.w);
        q.h = std::abs(q.h);
        // The location is the mesh's own origin, which need not be its middle. With minX 0, maxX
        // 4, sx 1 and location 0, the middle is at 2, or 416 on screen; half the width of 32 back
        // gives a left edge of 400.
        q.x = ScreenX(m->location.x + (m->quad.minX + m->quad.maxX) / 2 * m->sx) - q.w / 2;
        q.y = ScreenY(m->location.y + (m->quad.minY + m->quad.maxY) / 2 * m->sy) - q.h / 2;
        q.alpha = m->alpha;
        device.Draw(q);
        ++drawn;
    }
    return drawn;
}

// With stepSimulation false the same picture can be drawn again without the particles moving on.
void EngineCore::RenderFrame(bool stepSimulation) {
    if (!open || !devices.render) return;
    RenderDevice& device = *devices.render;
    int drawn = 0;
    device.BeginFrame();

    // A bare texture has no picture: once objects are made bare, no quad draws.
    if (!bare) drawn += DrawMeshes(device);

    // Particles advance by a fixed step per frame, not by measured time, so their motion does not
    // depend on how long a frame took.
    constexpr float kStep = 1.0f / kFramesPerSecond;
    particleSystems.ForEach([&](std::int32_t, ParticleSystem& s) {
        // Stepping comes before the shown test, so a hidden system keeps ageing.
        if (stepSimulation) StepParticles(s, kStep);
        if (!s.shown) return;
        const SharedImage* image = ImageOf(s.texture);
        if (!image) return;
        for (const Particle& p : s.particles) {
            // t runs from 0 at birth to 1 at the end of life, blending the first colour into the
            // second while alpha falls. Age 1 of lifetime 4 gives t 0.25 and alpha 0.75. A
            // lifetime of 0 or less gives t 1, avoiding the division and drawing with alpha 0.
            float t = s.lifeTime > 0 ? std::clamp(p.age / s.lifeTime, 0.0f, 1.0f) : 1.0f;
            QuadDraw q;
            q.texture = image->device.id;
            q.w = p.sx * 8.0f;
            q.h = p.sy * 8.0f;
            q.x = ScreenX(p.x) - q.w / 2;
            q.y = ScreenY(p.y) - q.h / 2;
            q.r = s.first.r + (s.second.r - s.first.r) * t;
            q.g = s.first.g + (s.second.g - s.first.g) * t;
            q.b = s.first.b + (s.second.b - s.first.b) * t;
            q.alpha = 1.0f - t;
            device.Draw(q);
            ++drawn;
        }
    });

    // The light tints the quads and particles of the scene, once for all of
    // them; printed text and the cursor stay as they are.
    device.ApplyLight(std::clamp(light.r, 0.0f, 1.0f), std::clamp(light.g, 0.0f, 1.0f),
                      std::clamp(light.b, 0.0f, 1.0f));

    // Printed text: game units, 25 pixels a unit, y up from the centre.
    for (const PrintItem& item : prints) {
        const FontRecord* font = fonts.Find(item.font);
        const SharedImage* image = font ? ImageOf(font->texture) : nullptr;
        if (!image) continue;
        // LayoutText appends, so glyphs of the item before must go; clear keeps the capacity for
        // reuse.
        glyphScratch.clear();
        LayoutText(font->file, std::string_view(printText).substr(item.textStart, item.textLength), item.x,
                   item.y, item.sx, item.sy, item.factor, item.centred, &glyphScratch);
        for (const GlyphQuad& g : glyphScratch) {
            QuadDraw q;
            q.texture = image->device.id;
            q.srcX = g.glyph->x;
            q.srcY = g.glyph->y;
            q.srcW = g.glyph->w;
            q.srcH = g.glyph->h;
            // x from -16 to 16 spans 0 to 800, and y from 12 down to -12 spans 0 to 600.
            q.x = (g.left + 16.0f) * 25.0f;
            q.y = (12.0f - g.top) * 25.0f;
            q.w = g.width * 25.0f;
            q.h = g.height * 25.0f;
            q.r = item.colour.r;
            q.g = item.colour.g;
            q.b = item.colour.b;
            q.alpha = std::clamp(item.colour.a, 0.0f, 1.0f);
            device.Draw(q);
            ++drawn;
        }
    }

    sprites.ForEach([&](std::int32_t, SpriteRecord& s) {
        if (!s.shown) return;
        const SharedImage* image = ImageOf(s.texture);
        if (!image) return;
        QuadDraw q;
        q.texture = image->device.id;
        // Sprites take their size from the picture's pixels times the scale, and their location is
        // the centre.
        q.w = image->device.width * s.scale.x;
        q.h = image->device.height * s.scale.y;
        q.x = (s.location.x + 16.0f) * 25.0f - q.w / 2;
        q.y = (12.0f - s.location.y) * 25.0f - q.h / 2;
        device.Draw(q);
        ++drawn;
    });

    device.EndFrame();
    quadsLastFrame = drawn;
    // Prints last one frame unless kept. Both lists must be cleared together, since each item
    // marks its text by an offset into printText.
    if (!keepPrints) {
        prints.clear();
        printText.clear();
    }
}

}  // namespace gw
