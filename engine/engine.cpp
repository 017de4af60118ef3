// Run phases, display, input, camera and light.
#include "engine/engine.h"

#include "engine/core/engine_core.h"
#include "platform/clock.h"
#include "platform/log.h"

namespace gw {

Engine::Engine(Clock& clock, const GamePaths& paths, DeviceFactory& devices)
    : core_(std::make_unique<EngineCore>(clock, paths, devices)) {}

Engine::~Engine() {
    i3ImpactClose();
}

// Opening an open engine closes it first, which destroys its objects. If the devices cannot be
// made it returns 0 and the engine stays closed. Settings are not reset here, so they carry over
// from one opening to the next.
int Engine::i3ImpactOpen(std::int32_t window, int) {
    if (core_->open) i3ImpactClose();
    // A bare engine kept its devices: after the close they hold nothing.
    if (!core_->bare || !core_->devices.render) {
        auto devices = core_->factory.Open(window, false);
        if (!devices || !devices->render || !devices->audio) {
            LogLine("the engine cannot open its devices");
            return 0;
        }
        core_->devices = std::move(*devices);
    }
    core_->open = true;
    core_->rendering = true;
    // Makes the next pass an initialise phase again, and it stays one until i3ImpactInitEnd is
    // called.
    core_->initialized = false;
    core_->executing = false;
    core_->input.ReleaseAll();
    return 1;
}

int Engine::i3ImpactSettings(const std::array<std::int32_t, 6>& settings) {
    if (!core_->open) return 0;
    core_->settings = settings;
    return 1;
}

void Engine::i3ImpactClose() {
    if (!core_->open) return;
    // The objects go while the devices still exist, since both the render and the audio device may
    // be dropped two lines below.
    core_->DestroyAll();
    // The request takes effect only here, so objects made before the close are not bare. When it
    // is set, the devices are kept and the next opening does not ask the factory for new ones.
    core_->bare = core_->bareAfterClose;
    if (!core_->bare) core_->devices = Devices{};
    core_->open = false;
    core_->rendering = false;
    core_->initialized = false;
    core_->executing = false;
}

int Engine::i3ImpactIsRendering() const {
    return core_->open && core_->rendering ? 1 : 0;
}
void Engine::i3ImpactIsRenderingSet(int value) {
    core_->rendering = value != 0;
}
void Engine::iExit() {
    core_->rendering = false;
}
int Engine::i3ImpactIsActive() const {
    return core_->open ? 1 : 0;
}
int Engine::i3ImpactIsReady() const {
    return core_->open && core_->devices.render ? 1 : 0;
}

// The first pass after opening is an initialise phase, every later pass a
// run phase followed by a render phase.
void Engine::i3ImpactMain() {
    // The executing flag is settled once per pass, so a call to iExit during a pass shows in
    // i3ImpactIsExecuting only after the next call of this method. Pacing is left out while
    // initialising and when no period is set.
    core_->executing = core_->open && core_->rendering;
    if (!core_->executing || !core_->initialized || core_->framePeriodUs <= 0) return;
    Clock& clock = core_->clock;
    auto nowUs = [&] {
        const std::int64_t c = clock.PerformanceCounter(), f = clock.PerformanceFrequency();
        // Whole seconds and the remainder are converted apart, so that a large counter does not
        // overflow when multiplied by a million. A counter of 25,000,000 at 10,000,000 per second
        // gives 2,000,000 + 500,000 microseconds.
        return c / f * 1'000'000 + c % f * 1'000'000 / f;
    };
    std::int64_t now = nowUs();
    // Zero means that no schedule exists yet, so the first paced pass starts without waiting.
    if (core_->nextFrameUs == 0) core_->nextFrameUs = now;
    if (now < core_->nextFrameUs) {
        // The wait is cut to whole milliseconds: with 2,700 microseconds left it asks for 2, so a
        // pass may start slightly early.
        clock.Sleep(static_cast<std::uint32_t>((core_->nextFrameUs - now) / 1000));
        now = nowUs();
    }
    // The next time is counted from the schedule and not from now, so small delays do not add up.
    // With a period of 16,000, a pass that starts 3,000 late leaves 13,000 until the next one.
    core_->nextFrameUs += core_->framePeriodUs;
    // After a stall, start again from now instead of racing to catch up.
    if (core_->nextFrameUs < now - core_->framePeriodUs) core_->nextFrameUs = now;
}

void Engine::BareObjectsAfterRestart(bool bare) {
    core_->bareAfterClose = bare;
}
bool Engine::MakesBareObjects() const {
    return core_->bare;
}

void Engine::SetFramePeriodMicros(std::int64_t period) {
    core_->framePeriodUs = period;
    // Drops the old schedule, so the new period counts from the next paced pass.
    core_->nextFrameUs = 0;
}
int Engine::i3ImpactIsExecuting() const {
    return core_->executing ? 1 : 0;
}
int Engine::i3ImpactIsInitializing() const {
    return core_->executing && !core_->initialized ? 1 : 0;
}
void Engine::i3ImpactInitEnd() {
    core_->initialized = true;
}
int Engine::i3ImpactIsSkippingRunPhase() const {
    return core_->initialized ? 0 : 1;
}
void Engine::i3ImpactRunBegin() {
    // Call this once per run phase: a second call would replace the clicks with the presses since
    // the first, which are usually none.
    core_->input.Sample();
}
int Engine::i3ImpactIsSkippingRenderPhase() const {
    return core_->initialized ? 0 : 1;
}
void Engine::i3ImpactRender() {
    core_->RenderFrame(true);
}
int Engine::i3ImpactErrorFlag() const {
    return core_->errorFlag;
}
void Engine::i3ImpactErrorFlagSet(int value) {
    core_->errorFlag = value;
}

int Engine::iDisplayMode() const {
    return core_->open && core_->settings[4] != 0 ? 1 : 0;
}

void Engine::iScreenWipe(int r, int g, int b) {
    // Colour parts come as 0 to 255 and the device takes 0 to 1. Without a device the call does
    // nothing.
    if (core_->devices.render) core_->devices.render->Wipe(r / 255.0f, g / 255.0f, b / 255.0f);
}

void Engine::iRender() {
    core_->RenderFrame(false);
}

double Engine::iSystemTimer() const {
    return double(core_->clock.PerformanceCounter()) / double(core_->clock.PerformanceFrequency());
}

int Engine::iKeyDown(int scanCode) const {
    return core_->input.Down(scanCode) ? 1 : 0;
}
int Engine::iKeyClick(int scanCode) const {
    return core_->input.Click(scanCode) ? 1 : 0;
}
bool Engine::KeyClickShifted(int scanCode) const {
    return core_->input.ClickShifted(scanCode);
}
float Engine::iMouseX() const {
    return core_->input.MouseX();
}
float Engine::iMouseY() const {
    return core_->input.MouseY();
}
int Engine::iMouseButtonClick(int button) const {
    return core_->input.MouseClick(button) ? 1 : 0;
}
void Engine::iMouseReset(const TFloat2* position) {
    // Goes the same way as a mouse event, so the position is clamped to 0 to 1.
    if (position) core_->input.SetMouse(position->x, position->y);
}

std::int32_t Engine::iCameraCreate(float, float, float, float) {
    // The four values are not used; the caller only gets a handle, or 0 while the engine is
    // closed.
    return core_->open ? core_->cameras.Add(0) : 0;
}

void Engine::iLightDirectionalSet(const TVector3*, const TColour* colour) {
    // Only the colour is kept, the direction has no effect, and a null colour leaves the light as
    // it was.
    if (colour) core_->light = *colour;
}

InputState& Engine::Input() {
    return core_->input;
}
bool Engine::IsOpen() const {
    return core_->open;
}

bool Engine::ReadFrame(ImageRGBA& out) {
    return core_->devices.render && core_->devices.render->ReadFrame(out);
}

Engine::Stats Engine::GetStats() const {
    Stats s;
    s.meshes = core_->meshes.Live();
    s.textures = core_->textures.Live();
    s.images = static_cast<int>(core_->images.size());
    s.sounds = core_->sounds.Live();
    s.particleSystems = core_->particleSystems.Live();
    core_->particleSystems.ForEach(
        [&](std::int32_t, ParticleSystem& p) { s.liveParticles += static_cast<int>(p.particles.size()); });
    s.quadsDrawn = core_->quadsLastFrame;
    s.printedTexts = static_cast<int>(core_->prints.size());
    return s;
}

std::vector<std::string> Engine::PrintedTexts() const {
    std::vector<std::string> out;
    // Each print is a start and a length within one shared text buffer. The pieces are copied into
    // strings, so the result stays valid after the prints are cleared.
    for (const auto& p : core_->prints) out.emplace_back(core_->printText.substr(p.textStart, p.textLength));
    return out;
}

}  // namespace gw
