#pragma once
// Reading the packaged assets of the build (bin/assets) for the content checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/Paths.h"

namespace contenttest {

inline std::filesystem::path Asset(const std::string& relative) { return engine::Paths::AssetsDir() / relative; }

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The parsed file; a failed expectation and null when missing or malformed.
inline nlohmann::json ReadJson(const std::string& relative) {
  const auto path = Asset(relative);
  auto doc = nlohmann::json::parse(ReadText(path), nullptr, false);
  EXPECT_FALSE(doc.is_discarded()) << path << " is missing or does not parse";
  return doc.is_discarded() ? nlohmann::json() : doc;
}

// The "sprites" object of the catalogue.
inline const nlohmann::json& Catalogue() {
  static const nlohmann::json sprites = [] {
    auto doc = ReadJson("sprites.json");
    return doc.is_object() && doc.contains("sprites") ? doc["sprites"] : nlohmann::json::object();
  }();
  return sprites;
}

// Whether the catalogue names the sprite.
inline bool InCatalogue(const std::string& name) { return Catalogue().contains(name); }

// Code points of a UTF-8 string; an invalid sequence gives U+FFFD.
inline std::vector<char32_t> CodePoints(const std::string& text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + size_t(length) > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + size_t(k)]) & 0x3F);
    out.push_back(cp);
    i += size_t(length);
  }
  return out;
}

}  // namespace contenttest
