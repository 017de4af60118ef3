// CPU particle systems: emitters spray soft quads that fly, slow down by air
// resistance, fade from the first colour to the second and die.
#pragma once

#include <cstdint>
#include <vector>

namespace gw {

struct ParticleColour {
    float r = 1, g = 1, b = 1, a = 1;
};

struct Particle {
    float x = 0, y = 0, vx = 0, vy = 0;  // engine units, units per second
    float age = 0, life = 0;
    float sx = 0, sy = 0;  // size in engine units
};

struct ParticleSystem {
    std::int32_t texture = 0;  // engine texture handle the system owns
    int capacity = 0;
    float gravityX = 0, gravityY = 0;
    float airResistance = 0;
    ParticleColour first, second;
    float lifeTime = 1;
    bool shown = false;
    std::vector<Particle> particles;  // reserved to capacity at creation
};

struct ParticleEmitter {
    std::int32_t system = 0;
    float x = 0, y = 0;
    float dirFromX = 0, dirFromY = 1, dirToX = 0, dirToY = 1;
    float speedFrom = 1, speedTo = 1;
    float scaleFromX = 1, scaleFromY = 1, scaleToX = 1, scaleToY = 1;
};

// A small deterministic generator for the spray, so runs repeat exactly.
class SprayRandom {
public:
    float Next01() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 16777216.0f;
    }

private:
    std::uint32_t state_ = 0x9E3779B9u;
};

// Engine units of a particle's quad side per unit of emitter scale.
inline constexpr float kParticleSizePerScale = 2.0f;

void EmitParticles(ParticleSystem& system, const ParticleEmitter& emitter, float amount, float strength,
                   SprayRandom& random);
void StepParticles(ParticleSystem& system, float seconds);

}  // namespace gw
