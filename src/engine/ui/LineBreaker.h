#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"

namespace engine {

// Breaks rich-text runs into lines no wider than a limit: between words for
// Latin text and between any two characters for CJK text, but never before
// closing punctuation (。，、！？）」』…) nor after opening punctuation
// （「『“), so no line starts with a comma and no full stop stands alone.
// A unit wider than a whole line (a long word, a character with its
// punctuation in a very narrow box) is broken between its characters.
class LineBreaker {
 public:
  // A piece of one run that is drawn in one go.
  struct Piece {
    std::string text;
    size_t run = 0;
    bool space = false;
    int width = 0;
  };
  struct Line {
    std::vector<Piece> pieces;
    int width = 0;  // trailing spaces excluded
  };
  struct Result {
    std::vector<Line> lines;
    // A unit that should stay whole was broken ("Unloc|k", "子|。").
    bool splitUnit = false;
  };
  // The width of `text` drawn in the style of run `run`.
  using Measure = std::function<int(const std::string& text, size_t run)>;

  // Lines of the runs wrapped at `limitPx`; with 0 lines end only at "\n".
  static Result Break(const std::vector<RichText::Run>& runs, int limitPx, const Measure& measure);

  // Characters that may not begin a line (closing punctuation, the ellipsis).
  static bool MayNotStartLine(std::string_view codePoint);
  // Characters that may not end a line (opening punctuation).
  static bool MayNotEndLine(std::string_view codePoint);
};

}  // namespace engine
