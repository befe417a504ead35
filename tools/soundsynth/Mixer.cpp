/*
 * Sums sounds into one buffer and measures or sets loudness. Add accumulates at a sample offset,
 * so overlapping sounds may pass full scale until NormalizeRms scales them. The level functions
 * are static and work on whatever vector they are given.
 */
#include "Mixer.h"

#include <cmath>

#include "WavFile.h"

namespace soundsynth {

Mixer::Mixer(double seconds, Ends ends) : samples_(size_t(seconds * kSampleRate)), ends_(ends) {}

void Mixer::Add(const std::vector<float>& sound, double atSeconds, float gain) {
  const size_t start = size_t(std::lround(atSeconds * kSampleRate));
  if (ends_ == Ends::Grow && start + sound.size() > samples_.size()) samples_.resize(start + sound.size());
  const size_t length = samples_.size();
  if (length == 0) return;
  // In Grow mode the resize above keeps start + i below length, so the modulo matters only for
  // Wrap.
  for (size_t i = 0; i < sound.size(); ++i) samples_[(start + i) % length] += gain * sound[i];
}

float Mixer::Rms(const std::vector<float>& samples) {
  if (samples.empty()) return 0.0f;
  double sum = 0.0;
  for (float s : samples) sum += double(s) * s;
  return float(std::sqrt(sum / double(samples.size())));
}

float Mixer::RmsDb(const std::vector<float>& samples) {
  const float rms = Rms(samples);
  return rms > 0.0f ? 20.0f * std::log10(rms) : -200.0f;
}

void Mixer::NormalizeRms(std::vector<float>& samples, float targetDb, float peakLimit) {
  const float rms = Rms(samples);
  if (rms <= 0.0f) return;
  const float gain = std::pow(10.0f, targetDb / 20.0f) / rms;
  // Below the knee samples pass unchanged; above it they bend towards the limit.
  const float knee = peakLimit * 0.8f;
  for (float& s : samples) {
    const float v = s * gain;
    const float a = std::fabs(v);
    if (a <= knee) {
      s = v;
    } else {
      // With a limit of 0.97 the knee is 0.776. The tanh starts with slope 1, so the curve joins
      // the straight part without a kink.
      const float over = (a - knee) / (peakLimit - knee);
      s = std::copysign(knee + (peakLimit - knee) * std::tanh(over), v);
    }
  }
}

}  // namespace soundsynth
