#pragma once
#include <cstdint>
#include <vector>

namespace soundsynth {

// A small deterministic noise source (xorshift), values in [-1, 1].
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  float Next();

 private:
  uint32_t state_;
};

// Plain generators for the short effects.
class Tone {
 public:
  // A sine (with a few soft partials) gliding from f0 to f1, with an attack
  // of `attack` seconds and an exponential decay to silence over the rest.
  static std::vector<float> Chime(float f0, float f1, float seconds, float attack, float partials = 0.3f);
  // Band-limited noise: a burst whose colour moves from `fromCutoff` to
  // `toCutoff` (Hz, one-pole low-pass) under a rise-and-fall envelope.
  static std::vector<float> Rustle(float seconds, float fromCutoff, float toCutoff, uint32_t seed);
  // A voiced tone with a pitch contour through the given points (Hz, evenly
  // spaced in time), harmonics weighted towards `formant` Hz.
  static std::vector<float> Voice(const std::vector<float>& contour, float seconds, float formant);
};

}  // namespace soundsynth
