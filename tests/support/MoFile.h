#pragma once
// Builds the bytes of a GNU .mo catalogue, as msgfmt writes it, for tests
// of the catalogue reader (and broken variants of it).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// Originals as msgfmt stores them: "ctx\x04id" for a context, "id\0plural"
// for a plural (its forms joined by '\0'); the header is the entry "".
inline std::string MoFile(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out;
  auto word = [&out](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
  };
  const uint32_t n = uint32_t(entries.size());
  const uint32_t originals = 28, translations = originals + 8 * n;
  uint32_t strings = translations + 8 * n;
  word(0x950412de), word(0), word(n), word(originals), word(translations), word(0), word(0);
  std::string data;
  std::vector<std::pair<uint32_t, uint32_t>> at[2];
  for (int side = 0; side < 2; ++side)
    for (const auto& e : entries) {
      const std::string& s = side == 0 ? e.first : e.second;
      at[side].push_back({uint32_t(s.size()), strings + uint32_t(data.size())});
      data += s;
      data.push_back('\0');
    }
  for (int side = 0; side < 2; ++side)
    for (auto [length, offset] : at[side]) word(length), word(offset);
  return out + data;
}

}  // namespace testsupport
