#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/ui/Component.h"
#include "engine/geometry/Geometry.h"

namespace engine {

// Where text sits inside its rectangle.
enum class TextAlign {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// A UTF-8 label drawn inside the node's rectangle. With richText on, the
// tags <color=#RRGGBB>…</color> and <b>…</b> change colour and weight of
// their runs (RichText parses them for the renderer).
class Text : public ComponentOf<Text> {
 public:
  std::string_view TypeName() const override { return "Text"; }

  std::string text;
  int fontSize = 32;  // canvas units
  Color color = Color::Black();
  TextAlign alignment = TextAlign::MiddleCenter;
  // Wrap long lines at the rectangle's width (else they run past it).
  bool wrap = true;
  bool bold = false;
  bool richText = true;
  // Line height as a multiple of the font's own.
  float lineSpacing = 1.0f;
  // Best fit: a text too big for its rectangle is drawn at the largest size
  // from fontSize down to minFontSize (canvas units) at which it fits, wrap
  // included; below that it overflows. Off, it keeps fontSize and overflows.
  bool bestFit = true;
  int minFontSize = 20;
  // Texts do not take touches unless asked.
  bool raycastTarget = false;
  // Makes the text in the current language (a layout's text through the
  // catalogue, a screen's filled-in message). When the language changes,
  // a text still showing what its source made is made again; one that code
  // has set to something else since keeps it (see Translation.h).
  std::function<std::string()> source;
  std::string fromSource;

  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }
};

// The smallest size a text is drawn at, in window pixels: below it glyphs,
// Chinese ones first, stop reading.
// A small window (360 × 640 shows the canvas at 0.41 px per unit) would
// otherwise draw a 22-unit label at 9 px and a shrunk one at 6.
inline constexpr int kMinReadableTextPx = 11;

// A text's size at rest in pixels and the smallest size its best fit may
// shrink to, at `pxPerUnit`; neither goes below the readable minimum (the
// text then overflows its rectangle rather than shrinking out of reading).
struct TextPixelSizes {
  int size = 1;
  int minSize = 1;
};
inline TextPixelSizes PixelSizes(const Text& text, float pxPerUnit) {
  const auto px = [pxPerUnit](int units) { return std::max(1, int(std::lround(float(units) * pxPerUnit))); };
  TextPixelSizes sizes;
  sizes.size = std::max(px(text.fontSize), kMinReadableTextPx);
  sizes.minSize = std::clamp(px(std::min(text.minFontSize, text.fontSize)), kMinReadableTextPx, sizes.size);
  return sizes;
}

}  // namespace engine
