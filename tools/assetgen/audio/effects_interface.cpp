/*
 * Builds two short interface sounds, each from layers that all start at sample 0; their final
 * loudness is set later, by the caller that writes them out.
 */
#include "audio/effects.h"
#include "audio/voices.h"

namespace gw::assetgen::audio {

Mono MakeHover() {
    // A soft, slightly ghostly blip: a falling tone with its fifth.
    Mono out = Tone(
        0.14, [](float t) { return Glide(t, 1400, 1100, 0.05f); },
        [](float t) { return Hit(t, 0.002f, 0.03f); });
    // Both ends are 1.5 times the first tone's (2100/1400, 1650/1100), so the interval holds all
    // the way down.
    MixInto(out,
            Tone(
                0.14, [](float t) { return Glide(t, 2100, 1650, 0.05f); },
                [](float t) { return 0.3f * Hit(t, 0.002f, 0.02f); }),
            0);
    return out;
}

Mono MakeClick() {
    // The fixed seed makes the click repeatable; the knock and the noise share this generator.
    Rng rng(401);
    Mono out = Knock(950, 0.02f, 6, rng);
    MixInto(out,
            Tone(
                0.12, [](float t) { return Glide(t, 260, 180, 0.03f); },
                [](float t) { return 0.7f * Hit(t, 0.001f, 0.03f); }),
            0);
    MixInto(out,
            Noise(
                0.02, Band::High, [](float) { return 4000.0f; }, 0.7f,
                [](float t) { return 0.6f * ExpDecay(t, 0.002f); }, rng),
            0);
    return out;
}

}  // namespace gw::assetgen::audio
