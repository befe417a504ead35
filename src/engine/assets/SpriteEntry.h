#pragma once
#include <string>

namespace engine {

// One sprite of assets/sprites.json: a file (SVG or PNG, relative to
// assets/) or a colour emoji glyph, with its native size.
struct SpriteEntry {
  std::string name;
  std::string file;   // empty for an emoji sprite
  std::string emoji;  // UTF-8 glyph; empty for a file sprite
  float w = 0.0f;
  float h = 0.0f;

  bool IsEmoji() const { return !emoji.empty(); }
};

}  // namespace engine
