#pragma once
#include <string>
#include <vector>

namespace soundsynth {

// Mono Ogg Vorbis at kSampleRate, the format the game ships its sounds in.
// Samples are in [-1, 1]. The stream's serial number is fixed, so the same
// samples give the same bytes.
class OggFile {
 public:
  // quality: libvorbis's VBR quality, -0.1 (smallest) to 1.0 (best).
  static bool Write(const std::string& path, const std::vector<float>& samples, float quality);
};

}  // namespace soundsynth
