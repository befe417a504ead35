#pragma once
// The decoded samples of a shipped sound (Ogg Vorbis) for the sound checks.
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace contenttest {

struct SoundData {
  bool valid = false;
  int channels = 0;
  int sampleRate = 0;
  std::vector<float> samples;  // first channel, in [-1, 1]

  double Seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }

  double RmsDb() const {
    double sum = 0.0;
    for (float s : samples) sum += double(s) * s;
    const double rms = samples.empty() ? 0.0 : std::sqrt(sum / double(samples.size()));
    return rms > 0.0 ? 20.0 * std::log10(rms) : -200.0;
  }

  // Invalid when the file is missing or not an Ogg Vorbis stream that
  // decodes to its end.
  static SoundData Load(const std::filesystem::path& path) {
    SoundData sound;
    OggVorbis_File file;
    if (ov_fopen(path.string().c_str(), &file) != 0) return sound;
    const vorbis_info* info = ov_info(&file, -1);
    sound.channels = info ? info->channels : 0;
    sound.sampleRate = info ? int(info->rate) : 0;
    int section = 0;
    for (;;) {
      float** pcm = nullptr;
      const long n = ov_read_float(&file, &pcm, 4096, &section);
      if (n < 0) {
        ov_clear(&file);
        return sound;
      }
      if (n == 0) break;
      sound.samples.insert(sound.samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&file);
    sound.valid = sound.channels > 0 && !sound.samples.empty();
    return sound;
  }
};

}  // namespace contenttest
