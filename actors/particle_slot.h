// One particle system with its emitter, lent out for a short spray: dust
// puffs, sparks and the monsters' trails all use fixed tables of these.
#pragma once

#include <cstdint>

#include "engine/engine.h"

namespace gw {

// What play changes of a slot: a plain value.
struct Spray {
    double Life = -1;  // seconds of emission left; free while negative
    double X = 0;      // emission point, game units
    double Y = 0;

    friend bool operator==(const Spray&, const Spray&) = default;
};

// The spray with the engine objects that draw it.
struct ParticleSlot : Spray {
    std::int32_t System = 0;
    std::int32_t Emitter = 0;
};

// How a slot's particle system looks; every table sets its own.
struct ParticleLook {
    float AirResistance = 10.0f;
    TColour First{};
    TColour Second{};
    float LifeTime = 0.1f;
    TFloat2 Scale{0.2f, 0.2f};
};

inline constexpr const char* kParticleImage = "data\\particle_clot.dds";
inline constexpr int kParticlesPerSystem = 50;

// Makes the slot's engine objects anew and frees it. The engine has no way
// to destroy a particle system: a table makes its slots once per engine run.
inline void CreateParticleSlot(Engine& engine, ParticleSlot& slot, const ParticleLook& look) {
    slot.System = engine.iParticleCreate(kParticleImage, kParticlesPerSystem);
    const TVector3 noGravity{0, 0, 0};
    engine.iParticleGravitySet(slot.System, &noGravity);
    engine.iParticleAirResistanceSet(slot.System, look.AirResistance);
    engine.iParticleColorSet(slot.System, &look.First, &look.Second);
    engine.iParticleLifeTimeSet(slot.System, look.LifeTime);
    slot.Emitter = engine.iParticleEmitterCreate(slot.System);
    const TVector3 location{0, -3, 0};
    engine.iParticleEmitterLocationSet(slot.Emitter, &location);
    const TVector3 from{-0.1f, 1, 0};
    const TVector3 to{0.1f, 1, 0};
    engine.iParticleEmitterDirectionSet(slot.Emitter, &from, &to);
    engine.iParticleEmitterSpeedSet(slot.Emitter, 1.0f, 1.0f);
    engine.iParticleEmitterScaleSet(slot.Emitter, &look.Scale, &look.Scale);
    engine.iParticleShow(slot.System);
    slot.Life = -1;
}

// A slot starts a spray at (x, y) for `life` seconds.
inline void StartSpray(ParticleSlot& slot, double x, double y, double life) {
    slot.X = x;
    slot.Y = y;
    slot.Life = life;
}

// The first free slot of a table, or none when all are busy.
template <typename Slots>
ParticleSlot* FreeSlot(Slots&& slots) {
    for (ParticleSlot& slot : slots)
        if (slot.Life < 0) return &slot;
    return nullptr;
}

}  // namespace gw
