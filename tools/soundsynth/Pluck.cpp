#include "Pluck.h"

#include <algorithm>
#include <cmath>

#include "Tone.h"
#include "WavFile.h"

namespace soundsynth {

std::vector<float> Pluck::Render(const PluckSettings& p) {
  // The average of two taps delays by half a sample more than the line.
  const int period = std::max(2, int(std::lround(kSampleRate / p.frequency - 0.5)));
  Noise noise(p.seed);
  std::vector<float> line(static_cast<size_t>(period));
  float low = 0.0f;
  const float smooth = 1.0f - 0.85f * (1.0f - p.brightness);
  for (float& v : line) {
    low += smooth * (noise.Next() - low);
    v = low;
  }
  // Centre the burst so the string carries no offset.
  float mean = 0.0f;
  for (float v : line) mean += v;
  mean /= float(period);
  for (float& v : line) v -= mean;

  const size_t count = size_t(p.seconds * kSampleRate);
  std::vector<float> out(count);
  size_t at = 0;
  float previous = line[0];
  for (size_t i = 0; i < count; ++i) {
    const float current = line[at];
    out[i] = current;
    line[at] = p.decay * 0.5f * (current + previous);
    previous = current;
    at = (at + 1) % size_t(period);
  }
  // A 1.5 ms attack softens the pick, so a note (and the music's loop
  // seam) starts without a click.
  const size_t attack = std::min(count, size_t(kSampleRate * 3 / 2000));
  for (size_t i = 0; i < attack; ++i) out[i] *= float(i) / float(attack);
  // A short fade at the end keeps a cut-off note from clicking.
  const size_t fade = std::min(count, size_t(kSampleRate / 100));
  for (size_t i = 0; i < fade; ++i) out[count - 1 - i] *= float(i) / float(fade);
  return out;
}

}  // namespace soundsynth
