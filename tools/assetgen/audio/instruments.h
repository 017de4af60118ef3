// The score's instruments: one function renders one note of a type.
//
// Types and their keys (all optional; defaults in instruments.cpp):
//   pad    detuned saws, soft: attack release cutoff detune
//   choir  a sung "ooh": attack release vibrato
//   organ  drawbar sines: attack release vibrato bright
//   bell   FM bell: decay ratio index
//   pluck  plucked string: decay cutoff
//   bass   saw and sub through an enveloped filter: cutoff env decay release
//   lead   pulse lead with delayed vibrato: attack release cutoff vibrato depth
//   kick snare hat tick   drums: decay
//   wind   resonant noise that wanders: attack release
// Every type also takes vol (gain) and pan (-1 left .. 1 right).
#pragma once

#include <cstdint>

#include "audio/dsp.h"
#include "audio/score.h"

namespace gw::assetgen::audio {

// The note sounds for `seconds`, then releases; the result includes the tail.
// Throws std::runtime_error for an unknown type.
Mono RenderNote(const Instrument& instrument, float midi, double seconds, float velocity, std::uint64_t seed);

}  // namespace gw::assetgen::audio
