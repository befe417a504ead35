#pragma once
#include <string>
#include <vector>

namespace soundsynth {

constexpr int kSampleRate = 44100;

// 16-bit PCM mono WAV at kSampleRate. Samples are in [-1, 1]; beyond is clipped.
class WavFile {
 public:
  static bool Write(const std::string& path, const std::vector<float>& samples);
  // The samples of a file written by Write (or any 16-bit mono PCM WAV);
  // false when the file is missing or not in that format.
  static bool Read(const std::string& path, std::vector<float>* samples, int* sampleRate);
};

}  // namespace soundsynth
