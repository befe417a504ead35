#pragma once
#include <cstddef>
#include <vector>

namespace soundsynth {

// A mono mix buffer. Adding past the end either grows the buffer or, for a
// loop, wraps round to the start so a ringing note carries over the seam.
class Mixer {
 public:
  enum class Ends { Grow, Wrap };
  Mixer(double seconds, Ends ends);

  void Add(const std::vector<float>& sound, double atSeconds, float gain = 1.0f);
  const std::vector<float>& Samples() const { return samples_; }

  // Root mean square over all samples, and in decibels relative to full scale.
  static float Rms(const std::vector<float>& samples);
  static float RmsDb(const std::vector<float>& samples);
  // Scales to the given RMS level (dBFS); the peak is kept at or below
  // `peakLimit` by a soft limiter on the few samples that would pass it.
  static void NormalizeRms(std::vector<float>& samples, float targetDb, float peakLimit = 0.97f);

 private:
  std::vector<float> samples_;
  Ends ends_;
};

}  // namespace soundsynth
