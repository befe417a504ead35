/*
 * Walks the chunks of a RIFF/WAVE file, takes the format from "fmt " and the first channel's
 * samples from "data", and derives length and loudness from them. Load leaves valid false unless
 * it reaches a 16-bit data chunk that follows its format chunk, so callers check valid before
 * using the other figures.
 */
#pragma once
// A minimal reader of 16-bit PCM WAV files for the sound checks.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "ContentFiles.h"

namespace contenttest {

struct WavData {
  bool valid = false;
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<float> samples;  // first channel, in [-1, 1)

  double Seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }

  double RmsDb() const {
    double sum = 0.0;
    for (float s : samples) sum += double(s) * s;
    const double rms = samples.empty() ? 0.0 : std::sqrt(sum / double(samples.size()));
    // Silence has no logarithm, so it reports -200; an RMS of 0.1 gives -20 dB.
    return rms > 0.0 ? 20.0 * std::log10(rms) : -200.0;
  }

  static WavData Load(const std::filesystem::path& path) {
    const std::string s = ReadText(path);
    WavData wav;
    // The uint8_t casts keep bytes above 127 from turning negative as plain char.
    auto u16 = [&](size_t at) { return uint32_t(uint8_t(s[at])) | uint32_t(uint8_t(s[at + 1])) << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) return wav;
    for (size_t at = 12; at + 8 <= s.size();) {
      const std::string id = s.substr(at, 4);
      const size_t size = u32(at + 4), body = at + 8;
      if (body + size > s.size()) return wav;
      if (id == "fmt " && size >= 16) {
        wav.channels = int(u16(body + 2));
        wav.sampleRate = int(u32(body + 4));
        wav.bitsPerSample = int(u16(body + 14));
      } else if (id == "data" && wav.bitsPerSample == 16 && wav.channels > 0) {
        const size_t frame = 2 * size_t(wav.channels);
        for (size_t i = 0; i + frame <= size; i += frame) wav.samples.push_back(int16_t(u16(body + i)) / 32768.0f);
        wav.valid = true;
        return wav;
      }
      // RIFF pads odd chunks: a size of 5 advances 8 + 5 + 1 bytes.
      at = body + size + (size & 1);
    }
    return wav;
  }
};

}  // namespace contenttest
