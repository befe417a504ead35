#pragma once
#include "engine/render/FontLibrary.h"
#include "engine/render/PixelOps.h"
#include "engine/render/TextStyle.h"

namespace engine {

// Lays out and draws a text block: rich-text runs, greedy line wrapping
// (between words for Latin text, between any two characters for CJK),
// lines aligned inside the block, an optional glyph outline under the fill.
class TextRasterizer {
 public:
  explicit TextRasterizer(FontLibrary& fonts) : fonts_(fonts) {}

  // The block sized to its content; null for empty text or missing fonts.
  SurfacePtr Rasterize(const TextStyle& style);

 private:
  FontLibrary& fonts_;
};

}  // namespace engine
