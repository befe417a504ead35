/*
 * Wraps styled text in three passes. The runs are first cut into tokens (words, stretches of
 * spaces, single CJK characters, newlines), and each is measured in the style of its run.
 * Neighbouring tokens that punctuation ties together then form a unit, placed whole on the current
 * line or the next and split only when it is wider than the limit. Last, trailing spaces are
 * trimmed from the finished lines. A limit of zero or less turns all width checks off.
 */
#include "engine/ui/LineBreaker.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

// A byte that cannot lead a sequence counts as one, so loops stepping by this length always
// advance.
size_t CodePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

std::string_view FirstCodePoint(std::string_view s) {
  return s.substr(0, std::min(CodePointLength(static_cast<unsigned char>(s[0])), s.size()));
}

// Steps back over continuation bytes (10xxxxxx) to the lead byte. The text must not be empty, or
// the start index would wrap around.
std::string_view LastCodePoint(std::string_view s) {
  size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  return s.substr(i);
}

// Ideographs, kana, hangul, full-width forms and general punctuation
// (quotes, dashes, the ellipsis) stand alone: a line may break around them.
bool StandsAlone(std::string_view cp) { return static_cast<unsigned char>(cp[0]) >= 0xE2; }

// A newline token has empty text, so its flag must be checked before its first byte is read.
struct Token {
  std::string text;
  size_t run = 0;
  bool space = false;
  bool newline = false;
  int width = 0;
};

std::vector<Token> Tokenize(const std::vector<RichText::Run>& runs) {
  std::vector<Token> tokens;
  for (size_t r = 0; r < runs.size(); ++r) {
    const std::string& s = runs[r].text;
    for (size_t i = 0; i < s.size();) {
      // A sequence cut short at the end of a run is clamped to the bytes left.
      const size_t n = std::min(CodePointLength(static_cast<unsigned char>(s[i])), s.size() - i);
      const std::string_view cp(s.data() + i, n);
      i += n;
      if (cp == "\n") {
        tokens.push_back({"", r, false, true});
        continue;
      }
      const bool space = cp == " " || cp == "\t";
      Token* last = tokens.empty() ? nullptr : &tokens.back();
      // Merging stops at a run boundary because each run is measured in its own style. "Go 子" in
      // one run gives "Go", " " and "子".
      const bool extend = last && last->run == r && !last->newline && last->space == space && !StandsAlone(cp) &&
                          !StandsAlone(last->text);
      if (extend) {
        last->text.append(cp);
      } else {
        tokens.push_back({std::string(cp), r, space, false});
      }
    }
  }
  return tokens;
}

// Whether the line may not break between `a` and `b` (two visible tokens).
bool Glued(const Token& a, const Token& b) {
  // Spaces and newlines never glue, which also keeps empty newline text away from the code point
  // helpers below.
  if (a.space || a.newline || b.space || b.newline) return false;
  return LineBreaker::MayNotStartLine(FirstCodePoint(b.text)) || LineBreaker::MayNotEndLine(LastCodePoint(a.text));
}

// The code point that `cp` (one UTF-8 sequence) encodes; 0 for a broken one.
char32_t Decode(std::string_view cp) {
  if (cp.empty()) return 0;
  const auto b = [&](size_t i) { return char32_t(static_cast<unsigned char>(cp[i])); };
  switch (cp.size()) {
    case 1: return b(0);
    case 2: return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    // For example, the bytes E3 80 82 give 0x3000 | 0 | 2 = 0x3002, the full stop 。.
    case 3: return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    case 4: return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
    default: return 0;
  }
}

// Closing punctuation, the ellipsis and marks that lean on the character before them.
constexpr char32_t kMayNotStartLine[] = {
    0x3002 /* 。 */, 0xFF0C /* ， */, 0x3001 /* 、 */, 0xFF0E /* ． */, 0xFF1A /* ： */, 0xFF1B /* ； */,
    0xFF01 /* ！ */, 0xFF1F /* ？ */, 0xFF09 /* ） */, 0x300D /* 」 */, 0x300F /* 』 */, 0x3011 /* 】 */,
    0x3015 /* 〕 */, 0x3009 /* 〉 */, 0x300B /* 》 */, 0x3017 /* 〗 */, 0xFF3D /* ］ */, 0xFF5D /* ｝ */,
    0x201D /* ” */, 0x2019 /* ’ */, 0x2026 /* … */, 0x2025 /* ‥ */, 0xFF5E /* ～ */, 0x301C /* 〜 */,
    0x30FB /* ・ */, 0x30FC /* ー */, 0xFF05 /* ％ */, 0x002C /* , */, 0x002E /* . */, 0x003A /* : */,
    0x003B /* ; */, 0x0021 /* ! */, 0x003F /* ? */, 0x0029 /* ) */, 0x005D /* ] */, 0x007D /* } */,
    0x0025 /* % */,
};

// Opening punctuation.
constexpr char32_t kMayNotEndLine[] = {
    0xFF08 /* （ */, 0x300C /* 「 */, 0x300E /* 『 */, 0x3010 /* 【 */, 0x3014 /* 〔 */, 0x3008 /* 〈 */,
    0x300A /* 《 */, 0x3016 /* 〖 */, 0xFF3B /* ［ */, 0xFF5B /* ｛ */, 0x201C /* “ */, 0x2018 /* ‘ */,
    0x0028 /* ( */, 0x005B /* [ */, 0x007B /* { */,
};

template <size_t N>
bool In(std::string_view cp, const char32_t (&set)[N]) {
  const char32_t c = Decode(cp);
  return std::find(std::begin(set), std::end(set), c) != std::end(set);
}

}  // namespace

bool LineBreaker::MayNotStartLine(std::string_view cp) { return In(cp, kMayNotStartLine); }

bool LineBreaker::MayNotEndLine(std::string_view cp) { return In(cp, kMayNotEndLine); }

LineBreaker::Result LineBreaker::Break(const std::vector<RichText::Run>& runs, int limitPx, const Measure& measure) {
  Result result;
  std::vector<Line>& lines = result.lines;
  // One line exists from the start, so lines.back() is always valid and empty input yields a
  // single empty line.
  lines.resize(1);
  std::vector<Token> tokens = Tokenize(runs);
  for (Token& t : tokens)
    if (!t.newline) t.width = measure(t.text, t.run);

  const auto put = [&](const Token& t) {
    lines.back().width += t.width;
    lines.back().pieces.push_back({t.text, t.run, t.space, t.width});
  };
  // One token on its own: a space that would overflow is swallowed by the
  // break; a token wider than a line goes character by character.
  const auto placeAlone = [&](const Token& t) {
    Line& line = lines.back();
    // A line without pieces never counts as overflowing; otherwise a token too wide for any line
    // would leave an empty line before it.
    const bool overflows = limitPx > 0 && line.width + t.width > limitPx && !line.pieces.empty();
    if (t.space) {
      if (!overflows) put(t);
      return;
    }
    // The split starts on the current line. With limit 100, 70 already used and six characters of
    // 20, one fits here (90) and five fill the next line. A single code point cannot be split and
    // is placed even if too wide.
    if (limitPx > 0 && t.width > limitPx && t.text.size() > FirstCodePoint(t.text).size()) {
      result.splitUnit = true;
      for (size_t i = 0; i < t.text.size();) {
        const size_t n = std::min(CodePointLength(static_cast<unsigned char>(t.text[i])), t.text.size() - i);
        Token piece{t.text.substr(i, n), t.run, false, false, 0};
        piece.width = measure(piece.text, piece.run);
        if (limitPx > 0 && lines.back().width + piece.width > limitPx && !lines.back().pieces.empty()) lines.emplace_back();
        put(piece);
        i += n;
      }
      return;
    }
    if (overflows) lines.emplace_back();
    put(t);
  };

  for (size_t i = 0; i < tokens.size();) {
    if (tokens[i].newline) {
      // Two newlines in a row leave an empty line between them, and a final one leaves an empty
      // last line.
      lines.emplace_back();
      ++i;
      continue;
    }
    // The unit: this token and the ones glued to it.
    size_t end = i + 1;
    // Only neighbours are compared, so glue chains: 「子。」 becomes one unit of four tokens. Runs do
    // not matter here, so a comma in another colour still stays with its word.
    int width = tokens[i].width;
    while (end < tokens.size() && Glued(tokens[end - 1], tokens[end])) width += tokens[end++].width;
    if (end == i + 1) {
      placeAlone(tokens[i]);
    } else if (limitPx > 0 && width > limitPx) {
      result.splitUnit = true;
      for (size_t k = i; k < end; ++k) placeAlone(tokens[k]);
    } else {
      // A unit that exactly fills the line still fits: 60 used plus 40 stays within a limit of
      // 100.
      if (limitPx > 0 && lines.back().width + width > limitPx && !lines.back().pieces.empty()) lines.emplace_back();
      for (size_t k = i; k < end; ++k) put(tokens[k]);
    }
    i = end;
  }
  // A space that fitted may end up last once the next word moves down. With limit 100, a word of
  // 60, a space of 10 and a word of 50, the first line shrinks from 70 back to 60.
  for (Line& line : lines) {
    while (!line.pieces.empty() && line.pieces.back().space) {
      line.width -= line.pieces.back().width;
      line.pieces.pop_back();
    }
  }
  return result;
}

}  // namespace engine
