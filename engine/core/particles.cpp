/*
 * EmitParticles appends particles with random direction, speed and size drawn from the emitter's
 * ranges, and StepParticles moves them, ages them and removes the expired ones. Both work on the
 * system's one particle list, whose capacity only EmitParticles checks.
 */
#include "engine/core/particles.h"

#include <algorithm>
#include <cmath>

namespace gw {

void EmitParticles(ParticleSystem& system, const ParticleEmitter& emitter, float amount, float strength,
                   SprayRandom& random) {
    // An amount of 25 gives 3 particles, and an amount of zero or less still gives one.
    int count = std::max(1, static_cast<int>(std::ceil(amount / 10.0f)));
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(system.particles.size()) >= system.capacity) return;
        // One t serves both axes, so the direction lies on the line between the two ends. The
        // order of the random draws is part of what makes runs repeat.
        float t = random.Next01();
        float dx = emitter.dirFromX + (emitter.dirToX - emitter.dirFromX) * t;
        float dy = emitter.dirFromY + (emitter.dirToY - emitter.dirFromY) * t;
        float len = std::sqrt(dx * dx + dy * dy);
        if (len > 0) {
            dx /= len;
            dy /= len;
        }
        float speed =
            (emitter.speedFrom + (emitter.speedTo - emitter.speedFrom) * random.Next01()) * strength;
        float s = random.Next01();
        Particle p;
        p.x = emitter.x;
        p.y = emitter.y;
        p.vx = dx * speed;
        p.vy = dy * speed;
        p.life = system.lifeTime;
        p.sx = (emitter.scaleFromX + (emitter.scaleToX - emitter.scaleFromX) * s) * kParticleSizePerScale;
        p.sy = (emitter.scaleFromY + (emitter.scaleToY - emitter.scaleFromY) * s) * kParticleSizePerScale;
        system.particles.push_back(p);  // within the reserved capacity
    }
}

void StepParticles(ParticleSystem& system, float seconds) {
    // The exponential makes drag independent of the step length: two half steps slow a particle as
    // much as one whole step.
    const float drag = std::exp(-system.airResistance * seconds);
    for (auto& p : system.particles) {
        p.vx = (p.vx + system.gravityX * seconds) * drag;
        p.vy = (p.vy + system.gravityY * seconds) * drag;
        // A negative resistance speeds particles up; keep them on screen scales.
        p.vx = std::clamp(p.vx, -200.0f, 200.0f);
        p.vy = std::clamp(p.vy, -200.0f, 200.0f);
        p.x += p.vx * seconds;
        p.y += p.vy * seconds;
        p.age += seconds;
    }
    std::erase_if(system.particles, [](const Particle& p) { return p.age >= p.life; });
}

}  // namespace gw
