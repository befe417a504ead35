#pragma once
#include <vector>

namespace soundsynth {

// "Ukulele Song": a gentle strummed loop (C G Am F, three times) with a
// plucked melody and a soft bass, 12 bars at 96 BPM = 30 s. Notes still
// ringing at the end are folded onto the start, so the loop has no seam.
class UkuleleSong {
 public:
  static constexpr double kBeatsPerMinute = 96.0;
  static constexpr int kBars = 12;
  static double Seconds() { return kBars * 4 * 60.0 / kBeatsPerMinute; }
  static std::vector<float> Render();
};

}  // namespace soundsynth
