/*
 * Turns a parsed score into samples in two ways: a seamless stereo loop, or a mono sound played
 * once. Both walk the events in order, render each with RenderNote, add it at its start beat and
 * finish with the score's reverb. A note's seed depends on its place in the event list, so
 * inserting an event changes the random variations of those after it.
 */
#include "audio/music.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "audio/instruments.h"

namespace gw::assetgen::audio {
namespace {

// A different, fixed seed for every note.
std::uint64_t NoteSeed(std::uint64_t seed, std::size_t index) {
    // Overflow simply wraps, as the type is unsigned. The 1 keeps seed 0 with index 0 from giving
    // 0.
    return seed * 0x100000001B3ull + index * 0x9E3779B9ull + 1;
}

}  // namespace

std::vector<float> RenderLoop(const Score& score, std::uint64_t seed) {
    if (score.loopBeats <= 0) throw std::runtime_error("score has no loop length");
    const std::size_t frames = Samples(score.loopBeats * score.SecondsPerBeat());
    std::vector<float> left(frames, 0.0f), right(frames, 0.0f);
    for (std::size_t e = 0; e < score.events.size(); ++e) {
        const NoteEvent& ev = score.events[e];
        const Instrument& ins = score.instruments[static_cast<std::size_t>(ev.instrument)];
        Mono note =
            RenderNote(ins, ev.midi, ev.lengthBeats * score.SecondsPerBeat(), ev.velocity, NoteSeed(seed, e));
        // Maps pan -1..1 to an angle of 0..90 degrees. Since cos² + sin² = 1, power stays even
        // across the field; the centre gives both sides about 0.71.
        const float angle =
            (std::clamp(ins.Param("pan", 0), -1.0f, 1.0f) + 1) * std::numbers::pi_v<float> / 4;
        const float gl = std::cos(angle), gr = std::sin(angle);
        std::size_t at = Samples(ev.startBeat * score.SecondsPerBeat()) % frames;
        for (float s : note) {
            left[at] += s * gl;
            right[at] += s * gr;
            // Tails wrap to the start: in a 1000-frame loop, a 300-frame note at 900 fills
            // 900-999, then 0-199.
            if (++at == frames) at = 0;
        }
    }
    if (score.reverbMix > 0) {
        Reverb rl(score.reverbRoom, 0.4f, 0), rr(score.reverbRoom, 0.4f, 23);
        std::vector<float> wetL(frames), wetR(frames);
        // The first pass only charges the reverbs with the loop's end; the second overwrites its
        // output, so the echo carries over the seam. The dry signal must stay unchanged until both
        // are done.
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < frames; ++i) {
                wetL[i] = rl.Process(left[i]);
                wetR[i] = rr.Process(right[i]);
            }
        for (std::size_t i = 0; i < frames; ++i) {
            left[i] += wetL[i] * score.reverbMix;
            right[i] += wetR[i] * score.reverbMix;
        }
    }
    std::vector<float> out(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        out[2 * i] = left[i];
        out[2 * i + 1] = right[i];
    }
    return out;
}

Mono RenderOneShot(const Score& score, std::uint64_t seed) {
    Mono out;
    for (std::size_t e = 0; e < score.events.size(); ++e) {
        const NoteEvent& ev = score.events[e];
        const Instrument& ins = score.instruments[static_cast<std::size_t>(ev.instrument)];
        Mono note =
            RenderNote(ins, ev.midi, ev.lengthBeats * score.SecondsPerBeat(), ev.velocity, NoteSeed(seed, e));
        MixInto(out, note, Samples(ev.startBeat * score.SecondsPerBeat()));
    }
    if (score.reverbMix > 0) {
        // Room for the reverb to ring out; whatever stays silent is trimmed below.
        out.resize(out.size() + Samples(1.5), 0.0f);
        AddReverb(out, score.reverbMix, score.reverbRoom);
    }
    // Trim the silent tail, then fade the last 20 ms so it ends on zero.
    std::size_t end = out.size();
    while (end > 0 && std::fabs(out[end - 1]) < 1e-5f) --end;
    out.resize(end);
    FadeOut(out, 0.02);
    return out;
}

}  // namespace gw::assetgen::audio
