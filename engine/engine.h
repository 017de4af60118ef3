// The engine facade: the i* operations the game calls, over one engine core
// that keeps handles, caches, particles, text and input. Devices only draw
// and play, so the same game code runs in a window, headless and in tests.
//
// Rules every caller may rely on:
// - handles are positive; 0 means none; an unknown handle is ignored;
// - a new mesh is hidden, alpha 1, priority 0, untextured; it is drawn when
//   shown, textured and alpha > 0 (alpha clamped to 0..1);
// - draw order: render priority ascending, creation order within a priority;
// - textures from memory with the same id share one image, file textures
//   are shared by path, sounds share data by path, every sound handle is its
//   own voice;
// - the scene light tints every quad and particle, not printed text or the
//   cursor;
// - printed text lives until iPrintsHide or the next render;
// - a missing or damaged file gives 0 and one line on standard error.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/input_state.h"
#include "engine/devices.h"
#include "platform/keyboard_key.h"

namespace gw {

class Clock;
class GamePaths;

struct TVector3 {
    float x = 0, y = 0, z = 0;
};
struct TFloat2 {
    float x = 0, y = 0;
};
struct TColour {
    float r = 0, g = 0, b = 0, a = 0;
};

class EngineCore;

class Engine {
public:
    Engine(Clock& clock, const GamePaths& paths, DeviceFactory& devices);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- run and phases ---
    int i3ImpactOpen(std::int32_t window, int flags);
    int i3ImpactSettings(const std::array<std::int32_t, 6>& settings);
    void i3ImpactClose();
    int i3ImpactIsRendering() const;
    void i3ImpactIsRenderingSet(int value);
    void iExit();
    int i3ImpactIsActive() const;
    int i3ImpactIsReady() const;
    void i3ImpactMain();
    int i3ImpactIsExecuting() const;
    int i3ImpactIsInitializing() const;
    void i3ImpactInitEnd();
    int i3ImpactIsSkippingRunPhase() const;
    void i3ImpactRunBegin();
    int i3ImpactIsSkippingRenderPhase() const;
    void i3ImpactRender();
    int i3ImpactErrorFlag() const;
    void i3ImpactErrorFlagSet(int value);

    // --- display and time ---
    int iDisplayMode() const;  // > 0 in full screen
    void iScreenWipe(int r, int g, int b);
    void iRender();               // draws and shows one frame at once
    double iSystemTimer() const;  // seconds

    // --- meshes ---
    std::int32_t iMeshCreate(std::string_view meshFile);
    void iMeshDestroy(std::int32_t mesh);
    void iMeshShow(std::int32_t mesh);
    void iMeshHide(std::int32_t mesh);
    void iMeshLocationSet(std::int32_t mesh, const TVector3* location);
    void iMeshLocation(std::int32_t mesh, TVector3* location) const;
    void iMeshScaleSet(std::int32_t mesh, float sx, float sy, float sz);
    void iMeshAlphaSet(std::int32_t mesh, float alpha);
    void iMeshRenderPrioritySet(std::int32_t mesh, int priority);
    void iMeshTextureSet(std::int32_t mesh, std::int32_t texture);
    void iMeshTextureSwap(std::int32_t mesh, std::int32_t texture);
    void iMeshTextureReset(std::int32_t mesh);

    // --- textures ---
    std::int32_t iTextureCreate(std::string_view imageFile);
    std::int32_t iTextureCreateFromMemory(const void* bytes, std::int32_t size, std::int32_t uniqueId);
    void iTextureDestroy(std::int32_t texture);

    // --- the engine sprite (the mouse cursor), placed in game units ---
    std::int32_t iSpriteCreate(std::string_view meshFile, int flags);
    void iSpriteTextureSwap(std::int32_t sprite, std::int32_t texture);
    void iSpriteScaleSet(std::int32_t sprite, const TFloat2* scale);
    void iSpriteLocationSet(std::int32_t sprite, const TFloat2* location);
    void iSpritePrioritySet(std::int32_t sprite, int priority);
    void iSpriteShow(std::int32_t sprite);
    void iSpriteHide(std::int32_t sprite);

    // --- particles ---
    std::int32_t iParticleCreate(std::string_view imageFile, int capacity);
    void iParticleGravitySet(std::int32_t system, const TVector3* gravity);
    void iParticleAirResistanceSet(std::int32_t system, float resistance);
    void iParticleColorSet(std::int32_t system, const TColour* first, const TColour* second);
    void iParticleLifeTimeSet(std::int32_t system, float seconds);
    void iParticleShow(std::int32_t system);
    std::int32_t iParticleEmitterCreate(std::int32_t system);
    void iParticleEmitterLocationSet(std::int32_t emitter, const TVector3* location);
    void iParticleEmitterDirectionSet(std::int32_t emitter, const TVector3* from, const TVector3* to);
    void iParticleEmitterSpeedSet(std::int32_t emitter, float from, float to);
    void iParticleEmitterScaleSet(std::int32_t emitter, const TFloat2* from, const TFloat2* to);
    // Sprays about amount / 10 particles now, their speed times strength.
    void iParticleEmitterEmit(std::int32_t emitter, float amount, float strength);

    // --- sounds ---
    std::int32_t iSoundCreate(std::string_view wavFile, int flags);
    void iSoundDestroy(std::int32_t sound);
    void iSoundPlayNow(std::int32_t sound, int loop);  // from the start; -1 loops until stopped
    void iSoundPlay(std::int32_t sound, int loop);     // only when not playing already
    void iSoundStop(std::int32_t sound, int flags);
    void iSoundVolumeSet(std::int32_t sound, float volume);
    bool SoundIsPlaying(std::int32_t sound) const;
    float SoundVolume(std::int32_t sound) const;  // as last set; 0 for no sound
    bool MeshShown(std::int32_t mesh) const;      // false for no mesh
    float MeshAlpha(std::int32_t mesh) const;     // 0 for no mesh
    bool SpriteShown(std::int32_t sprite) const;  // false for no sprite

    // --- text ---
    std::int32_t iFontCreate(std::string_view fontFile, std::int32_t camera);
    void iPrint(std::string_view text, const TFloat2* position, const TFloat2* scale, float factor,
                std::int32_t font);
    void iPrintCentered(std::string_view text, const TFloat2* position, const TFloat2* scale, float factor,
                        std::int32_t font, int flags);
    void iPrintColorSet(float r, float g, float b, float a);
    void iPrintsHide();

    // --- input (keys by KeyboardKey) ---
    int iKeyDown(int scanCode) const;
    int iKeyClick(int scanCode) const;
    bool KeyClickShifted(int scanCode) const;  // clicked with Shift down at the press
    float iMouseX() const;
    float iMouseY() const;
    int iMouseButtonClick(int button) const;
    void iMouseReset(const TFloat2* position);

    // --- camera and light ---
    std::int32_t iCameraCreate(float x, float y, float z, float w);
    void iLightDirectionalSet(const TVector3* direction, const TColour* colour);

    // --- beyond the engine's own operations: for the frame loop and tests ---
    // A check of a run: nothing it draws or plays is seen or heard, and play
    // reads back only where meshes stand. Once the engine has been closed,
    // every object but a mesh is then made as a bare handle that names
    // nothing, and no file is read for it: a display switch, which closes
    // the engine and makes everything again, then costs next to nothing.
    void BareObjectsAfterRestart(bool bare);
    // True while objects are made bare: a caller need not read what it would pass.
    bool MakesBareObjects() const;
    // Paces run phases to one per period (0: as fast as they come).
    void SetFramePeriodMicros(std::int64_t period);
    InputState& Input();  // lives for the whole run, also while closed
    bool IsOpen() const;
    // The last frame drawn, 800 x 600 RGBA; false when the device cannot read back.
    bool ReadFrame(ImageRGBA& out);

    struct Stats {
        int meshes = 0, textures = 0, images = 0, sounds = 0, particleSystems = 0, liveParticles = 0;
        int quadsDrawn = 0, printedTexts = 0;
    };
    Stats GetStats() const;
    // The texts printed for the frame being built, for dumps and tests.
    std::vector<std::string> PrintedTexts() const;
    // Printed text stays through the renders that follow until switched
    // off: a benchmark draws one frame of play again and again.
    void KeepPrints(bool keep);

private:
    std::unique_ptr<EngineCore> core_;
};

}  // namespace gw
