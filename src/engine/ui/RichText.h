#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry/Geometry.h"

namespace engine {

// The rich-text tags of Text: <color=#RRGGBB[AA]>…</color> and <b>…</b>.
// Anything else that looks like a tag is shown as written.
class RichText {
 public:
  struct Run {
    std::string text;
    Color color;
    bool bold = false;
  };

  // Splits marked-up text into runs of one colour and weight.
  static std::vector<Run> Parse(std::string_view markup, Color baseColor, bool baseBold = false);
  // The text without tags.
  static std::string Strip(std::string_view markup);
  // Number of UTF-8 code points shown.
  static size_t VisibleLength(std::string_view markup);
  // The markup cut after `visibleCount` shown code points, open tags closed
  // so the result is well formed (for typing effects).
  static std::string Prefix(std::string_view markup, size_t visibleCount);
  // The first `count` code points of plain UTF-8 text.
  static std::string PlainPrefix(std::string_view utf8, size_t count);
  // Code points of plain UTF-8 text.
  static size_t CodePointCount(std::string_view utf8);
};

}  // namespace engine
