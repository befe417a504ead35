#pragma once
#include <cstdint>
#include <vector>

namespace soundsynth {

// A plucked string by Karplus–Strong: a delay line one period long, filled
// with a soft noise burst, fed back through a two-tap average.
struct PluckSettings {
  float frequency = 440.0f;
  float seconds = 1.0f;
  float decay = 0.996f;       // feedback gain per period pass; lower dies sooner
  float brightness = 0.5f;    // 0 = mellow burst (low-passed), 1 = raw noise
  uint32_t seed = 1;          // the burst's noise, so every render is the same
};

class Pluck {
 public:
  static std::vector<float> Render(const PluckSettings& settings);
};

}  // namespace soundsynth
