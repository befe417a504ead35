#pragma once
#include <string>
#include <unordered_map>

#include "engine/render/FontLibrary.h"
#include "engine/render/PixelOps.h"
#include "engine/render/TextStyle.h"

namespace engine {

// Lays out and draws a text block: rich-text runs, lines broken by
// LineBreaker (words, CJK characters, Chinese punctuation rules),
// lines aligned inside the block, an optional glyph outline under the fill.
class TextRasterizer {
 public:
  explicit TextRasterizer(FontLibrary& fonts) : fonts_(fonts) {}

  // The block sized to its content; null for empty text or missing fonts.
  SurfacePtr Rasterize(const TextStyle& style);

  // The block Rasterize would make, laid out but not drawn. `inkH` is the
  // height the glyphs need: the lines' spacing plus one em for the last line
  // (the font's line height adds room above and below the glyphs).
  struct BlockSize {
    int w = 0;
    int h = 0;
    int inkH = 0;
    int lines = 0;
    // A unit that should stay whole was broken between its characters: a word
    // wider than a line ("Unloc|k") or a character with its punctuation ("子|。").
    bool splitWord = false;
  };
  BlockSize Measure(const TextStyle& style);

  // The largest pixel size from style.pixelSize down to `minPx` at which the
  // block (wrapped at style.wrapWidthPx, if set) is at most `boxW` wide and
  // `inkH` at most `boxH`, with no word broken between its letters; `minPx` when none fits, style.pixelSize when it
  // fits as it is. Results are remembered per style and box, so a text is
  // measured again only when it or its rectangle changes.
  int FitPixelSize(const TextStyle& style, int boxW, int boxH, int minPx);
  // Fits worked out (not remembered) so far.
  size_t FitsMeasured() const { return fitsMeasured_; }

 private:
  struct Laid;
  Laid Layout(const TextStyle& style);
  TTF_Font* FontOf(const Laid& laid, const TextStyle& style, size_t run, int outlinePx);
  bool Fits(const TextStyle& style, int boxW, int boxH);

  static constexpr size_t kMaxFitted = 4096;
  FontLibrary& fonts_;
  std::unordered_map<std::string, int> fitted_;
  size_t fitsMeasured_ = 0;
};

}  // namespace engine
