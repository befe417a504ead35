#pragma once
#include <map>
#include <set>
#include <memory>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The packaged fonts opened at the sizes asked for: LXGW WenKai regular and
// bold for text, Noto Color Emoji for glyph sprites. Files open through
// SDL_RWops, which reads inside the package on Android. One library serves
// one thread; libraries on different threads may draw at the same time.
class FontLibrary {
 public:
  enum class Face { Regular, Bold, Emoji };

  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face at `pixelSize` with a glyph outline of `outlinePx` (0 = none);
  // null when the font file is missing (logged once).
  TTF_Font* Get(Face face, int pixelSize, int outlinePx = 0);

  // Noto Color Emoji holds bitmaps of one size only; glyphs are scaled from it.
  static constexpr int kEmojiBitmapSize = 109;

 private:
  std::set<Face> reportedMissing_;
  std::map<std::tuple<Face, int, int>, TTF_Font*> fonts_;
};

}  // namespace engine
