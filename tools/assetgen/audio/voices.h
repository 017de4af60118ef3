// Shared sound sources for the effects: voiced throats, filtered noise,
// knocks and metal. Each takes its shape as functions of time in seconds.
#pragma once

#include <functional>

#include "audio/dsp.h"

namespace gw::assetgen::audio {

using Curve = std::function<float(float)>;

// A throat: a buzzing source at pitch(t) through three formants. `growl`
// roughens it (0..1), `breath` mixes in air.
struct Throat {
    Curve pitch, f1, f2;
    Curve f3 = [](float) { return 2600.0f; };
    float growl = 0, breath = 0.05f;
};
Mono Voice(double seconds, const Throat& throat, const Curve& amp, Rng& rng);

enum class Band { Low, High, Pass };
// White noise through a resonant filter whose centre follows freq(t).
Mono Noise(double seconds, Band band, const Curve& freq, float q, const Curve& amp, Rng& rng);

// A sine whose pitch follows freq(t): thumps and chimes.
Mono Tone(double seconds, const Curve& freq, const Curve& amp);

// A short knock of wood or bone ringing at `freq`.
Mono Knock(float freq, float decay, float q, Rng& rng);

// Struck metal: inharmonic partials over `freq` (coins, bells).
Mono Metal(float freq, float decay, double seconds);

}  // namespace gw::assetgen::audio
