/*
 * Converts between float samples and 16-bit mono PCM WAV files, holding the whole file in a string
 * on the way. Writing emits a fixed 44-byte header followed by the samples. Reading walks the
 * chunks in order and stops at the first data chunk. The helpers move integers byte by byte in
 * little-endian order, so the result doesn't depend on the host's byte order.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace soundsynth {
namespace {

void Put16(std::string& out, uint16_t v) {
  out.push_back(char(v & 0xFF));
  out.push_back(char(v >> 8));
}

void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

uint32_t Get32(const std::string& s, size_t at) {
  uint32_t v = 0;
  // The uint8_t cast stops bytes of 0x80 and above from sign-extending over the others. The caller
  // must ensure four bytes exist at this offset.
  for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(s[at + i]);
  return v;
}

uint16_t Get16(const std::string& s, size_t at) { return uint16_t(uint8_t(s[at]) | (uint8_t(s[at + 1]) << 8)); }

}  // namespace

bool WavFile::Write(const std::string& path, const std::vector<float>& samples) {
  const uint32_t dataBytes = uint32_t(samples.size() * 2);
  std::string out;
  out.reserve(44 + dataBytes);
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 + dataBytes - 8.
  Put32(out, 36 + dataBytes);
  out += "WAVEfmt ";
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kSampleRate);
  Put32(out, kSampleRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out += "data";
  Put32(out, dataBytes);
  for (float s : samples) {
    const float clipped = std::clamp(s, -1.0f, 1.0f);
    // Scaling by 32767 keeps +1.0 within int16_t. Read divides by 32768, so 1.0 comes back as
    // about 0.99997.
    Put16(out, uint16_t(int16_t(std::lround(clipped * 32767.0f))));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(out.data(), std::streamsize(out.size()));
  return bool(file);
}

bool WavFile::Read(const std::string& path, std::vector<float>* samples, int* sampleRate) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;
  const std::string s((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0) return false;
  bool formatOk = false;
  size_t at = 12;
  while (at + 8 <= s.size()) {
    const std::string id = s.substr(at, 4);
    const uint32_t size = Get32(s, at + 4);
    const size_t body = at + 8;
    if (body + size > s.size()) return false;
    if (id == "fmt " && size >= 16) {
      // The sample rate is passed to the caller without being compared with kSampleRate.
      formatOk = Get16(s, body) == 1 && Get16(s, body + 2) == 1 && Get16(s, body + 14) == 16;
      *sampleRate = int(Get32(s, body + 4));
    } else if (id == "data") {
      // The format must be known before samples are decoded, so a data chunk ahead of a valid fmt
      // chunk is rejected.
      if (!formatOk) return false;
      samples->resize(size / 2);
      for (size_t i = 0; i < samples->size(); ++i) (*samples)[i] = int16_t(Get16(s, body + 2 * i)) / 32768.0f;
      return true;
    }
    // Chunks are padded to an even length: a 5-byte body advances 6 bytes.
    at = body + size + (size & 1);
  }
  return false;
}

}  // namespace soundsynth
