/*
 * Computes effects sample by sample at kSampleRate. Chime and Voice accumulate phase, so a
 * changing pitch makes no jump in the wave, while Rustle filters Noise. Each shapes its result
 * with an envelope that rises from zero and fades out.
 */
#include "Tone.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "WavFile.h"

namespace soundsynth {

float Noise::Next() {
  // Zero would map to itself for ever, which is why the constructor replaces a zero seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return float(state_) / 2147483648.0f - 1.0f;
}

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

float Envelope(float t, float seconds, float attack) {
  // With an attack of zero this branch is not taken, so nothing divides by zero.
  if (t < attack) return t / attack;
  const float rest = (t - attack) / std::max(1e-4f, seconds - attack);
  // The linear factor brings the tail to zero; exp(-5) alone would stop near 0.007.
  return std::exp(-5.0f * rest) * (1.0f - rest);
}
}  // namespace

std::vector<float> Tone::Chime(float f0, float f1, float seconds, float attack, float partials) {
  const size_t count = size_t(seconds * kSampleRate);
  std::vector<float> out(count);
  float phase = 0.0f;
  for (size_t i = 0; i < count; ++i) {
    const float t = float(i) / kSampleRate;
    const float u = t / seconds;
    // The glide fills the first third, then f1 holds. It moves by ratio, so both frequencies must
    // be above zero: halfway from 660 to 990 Hz it is at about 808 Hz.
    const float f = f0 * std::pow(f1 / f0, std::min(1.0f, u * 3.0f));
    phase += kTau * f / kSampleRate;
    // Dropping whole turns keeps float precision without a click, as the harmonics also shift by
    // whole turns.
    if (phase > kTau * 64) phase -= kTau * 64;
    const float s = std::sin(phase) + partials * std::sin(2.0f * phase) * std::exp(-6.0f * u) +
                    partials * 0.4f * std::sin(3.0f * phase) * std::exp(-10.0f * u);
    out[i] = s * Envelope(t, seconds, attack);
  }
  return out;
}

std::vector<float> Tone::Rustle(float seconds, float fromCutoff, float toCutoff, uint32_t seed) {
  const size_t count = size_t(seconds * kSampleRate);
  std::vector<float> out(count);
  Noise noise(seed);
  float low = 0.0f, lower = 0.0f;
  for (size_t i = 0; i < count; ++i) {
    const float u = float(i) / float(count);
    const float cutoff = fromCutoff + (toCutoff - fromCutoff) * u;
    const float a = 1.0f - std::exp(-kTau * cutoff / kSampleRate);
    low += a * (noise.Next() - low);
    lower += a * (low - lower);
    const float shape = std::sin(std::numbers::pi_v<float> * u);
    out[i] = (low - 0.5f * lower) * shape * shape;
  }
  return out;
}

std::vector<float> Tone::Voice(const std::vector<float>& contour, float seconds, float formant) {
  const size_t count = size_t(seconds * kSampleRate);
  std::vector<float> out(count);
  float phase = 0.0f;
  for (size_t i = 0; i < count; ++i) {
    const float u = float(i) / float(count);
    const float x = u * float(contour.size() - 1);
    // The cap keeps k + 1 in range. The contour needs at least two points, or size() - 2 wraps
    // round.
    const size_t k = std::min(contour.size() - 2, size_t(x));
    const float f = contour[k] + (contour[k + 1] - contour[k]) * (x - float(k));
    phase += kTau * f / kSampleRate;
    if (phase > kTau * 64) phase -= kTau * 64;
    float s = 0.0f;
    for (int h = 1; h <= 8; ++h) {
      const float distance = (float(h) * f - formant) / (formant * 0.6f);
      s += std::sin(float(h) * phase) * std::exp(-distance * distance) / float(h) * 2.0f;
    }
    const float env = std::min(1.0f, u * 12.0f) * std::pow(1.0f - u, 1.5f);
    out[i] = s * env;
  }
  return out;
}

}  // namespace soundsynth
