/*
 * Turns a TextStyle into laid-out lines, and from those into a size, a fitted font size or a drawn
 * surface. Measuring and drawing both start from the same layout step, so a measured block has the
 * size of the surface that would be drawn. Fitting repeats that measurement on a copy of the style
 * with other pixel sizes, and remembers the answer under the style's string key plus the box.
 * Fonts come from the shared library, chosen per run by its boldness.
 */
#include "engine/render/TextRasterizer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <vector>

#include "engine/ui/LineBreaker.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

SDL_Color ToSdl(Color c) {
  auto ch = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  // Clamped first, then rounded to nearest: 0.5 gives 127.5 + 0.5 = 128. The colour's own alpha is
  // dropped here.
  return {ch(c.r), ch(c.g), ch(c.b), 255};
}

int Horizontal(TextAlign a) {
  switch (a) {
    case TextAlign::UpperLeft: case TextAlign::MiddleLeft: case TextAlign::LowerLeft: return 0;
    case TextAlign::UpperRight: case TextAlign::MiddleRight: case TextAlign::LowerRight: return 2;
    default: return 1;
  }
}

}  // namespace

// A text block laid out in lines, ready to draw.
struct TextRasterizer::Laid {
  bool ok = false;  // false: empty text or no font
  std::vector<RichText::Run> runs;
  std::vector<LineBreaker::Line> lines;
  int blockWidth = 0;  // widest line, outline excluded
  int lineHeight = 1;
  int outline = 0;
  bool splitWord = false;  // a unit wider than a line was broken between its characters
};

std::string TextStyle::Key() const {
  // Built without printf: every text of every recorded frame needs its key.
  std::string key;
  key.reserve(markup.size() + 64);
  key += markup;
  const auto number = [&](int v) {
    // Sixteen characters hold any 32-bit int with its sign. to_chars writes no terminator, so the
    // append goes by the end pointer it returns.
    char digits[16];
    key += '|';
    key.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
  };
  number(richText);
  number(pixelSize);
  key += '|';
  key += color.ToHex();
  number(bold);
  number(int(alignment));
  number(wrapWidthPx);
  char spacing[64];
#if defined(__cpp_lib_to_chars)
  // Three decimals, the same form as the snprintf branch ("|1.000"). Spacings that round to the
  // same thousandth share a key.
  const auto written = std::to_chars(spacing, spacing + sizeof spacing, double(lineSpacing), std::chars_format::fixed, 3);
  key += '|';
  key.append(spacing, written.ec == std::errc{} ? written.ptr : spacing);
#else
  // A standard library without floating-point to_chars (the browser's).
  std::snprintf(spacing, sizeof spacing, "|%.3f", double(lineSpacing));
  key += spacing;
#endif
  number(outline);
  key += '|';
  key += outlineColor.ToHex();
  number(outlinePx);
  return key;
}

TextRasterizer::Laid TextRasterizer::Layout(const TextStyle& style) {
  Laid laid;
  if (style.markup.empty()) return laid;
  laid.runs = style.richText ? RichText::Parse(style.markup, style.color, style.bold)
                             : std::vector<RichText::Run>{{style.markup, style.color, style.bold}};
  // Zero when the outline is off, so later sums can add it without asking.
  laid.outline = style.outline ? std::max(style.outlinePx, 0) : 0;
  TTF_Font* base = FontOf(laid, style, 0, 0);
  if (laid.runs.empty() || !base) return laid;

  // The outline takes its width on both sides: a wrap of 200 with an outline of 3 leaves 194 for
  // the glyphs.
  const int limit = style.wrapWidthPx > 0 ? style.wrapWidthPx - 2 * laid.outline : 0;
  // Each piece is measured in its own run's font without outline, so a bold run counts with its
  // bold width.
  LineBreaker::Result broken = LineBreaker::Break(laid.runs, limit, [&](const std::string& text, size_t run) {
    int w = 0, h = 0;
    TTF_SizeUTF8(FontOf(laid, style, run, 0), text.c_str(), &w, &h);
    return w;
  });
  laid.lines = std::move(broken.lines);
  laid.splitWord = broken.splitUnit;
  for (const LineBreaker::Line& line : laid.lines) laid.blockWidth = std::max(laid.blockWidth, line.width);
  // The first run's font sets the spacing for the whole block: a skip of 40 at spacing 1.2 gives
  // 48.
  laid.lineHeight = std::max(1, int(TTF_FontLineSkip(base) * style.lineSpacing + 0.5f));
  laid.ok = true;
  return laid;
}

TTF_Font* TextRasterizer::FontOf(const Laid& laid, const TextStyle& style, size_t run, int outlinePx) {
  // With no runs parsed yet, the index is out of range and the style's own boldness decides.
  const bool bold = run < laid.runs.size() ? laid.runs[run].bold : style.bold;
  return fonts_.Get(bold ? FontLibrary::Face::Bold : FontLibrary::Face::Regular, style.pixelSize, outlinePx);
}

TextRasterizer::BlockSize TextRasterizer::Measure(const TextStyle& style) {
  const Laid laid = Layout(style);
  if (!laid.ok) return {};
  const int lines = int(laid.lines.size());
  // For 3 lines of height 40, size 32 and outline 2, the full height is 124 but the ink height is
  // 2 * 40 + 32 + 4 = 116.
  return {laid.blockWidth + 2 * laid.outline, laid.lineHeight * lines + 2 * laid.outline,
          (lines - 1) * laid.lineHeight + style.pixelSize + 2 * laid.outline, lines, laid.splitWord};
}

bool TextRasterizer::Fits(const TextStyle& style, int boxW, int boxH) {
  const BlockSize size = Measure(style);
  return size.w <= boxW && size.inkH <= boxH && !size.splitWord;
}

int TextRasterizer::FitPixelSize(const TextStyle& style, int boxW, int boxH, int minPx) {
  const int maxPx = style.pixelSize;
  // Needs a pixelSize of at least 1, as clamp requires its bounds in order.
  minPx = std::clamp(minPx, 1, maxPx);
  if (style.markup.empty() || boxW <= 0 || boxH <= 0 || minPx == maxPx) return maxPx;
  std::string key = style.Key();
  key += '|' + std::to_string(boxW) + 'x' + std::to_string(boxH) + '>' + std::to_string(minPx);
  if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
  ++fitsMeasured_;
  TextStyle probe = style;
  const BlockSize full = Measure(probe);
  // Stays the answer when no size tried fits.
  int best = minPx;
  if (full.w <= boxW && full.inkH <= boxH && !full.splitWord) {
    best = maxPx;
  } else {
    // Blocks grow with the size: the largest size that fits, in a few
    // layouts (no drawing). A block shrinks about in proportion, so the
    // search starts at the size the proportion gives and its neighbour.
    const float ratio = std::min(full.w > 0 ? float(boxW) / float(full.w) : 1.0f,
                                 full.inkH > 0 ? float(boxH) / float(full.inkH) : 1.0f);
    // maxPx has just failed, so the search ends one below it; minPx is smaller than maxPx here, so
    // the range is not empty.
    int lo = minPx, hi = maxPx - 1;
    const auto fits = [&](int px) {
      probe.pixelSize = px;
      return Fits(probe, boxW, boxH);
    };
    // If size 40 makes a block 400 wide for a box of 300, and width is the tighter side, the guess
    // is 30. When 30 fits and 31 does not, the search ends after those two layouts.
    int guess = std::clamp(int(float(maxPx) * ratio), lo, hi);
    bool first = true;
    while (lo <= hi) {
      const bool ok = fits(guess);
      if (ok) {
        best = guess;
        lo = guess + 1;
      } else {
        hi = guess - 1;
      }
      // After a first guess that fits, the size above it most often overflows.
      guess = first && ok ? lo : lo + (hi - lo + 1) / 2;
      first = false;
    }
  }
  // Emptied whole rather than by age; the cost is only that later fits are measured again.
  if (fitted_.size() >= kMaxFitted) fitted_.clear();
  fitted_.emplace(std::move(key), best);
  return best;
}

SurfacePtr TextRasterizer::Rasterize(const TextStyle& style) {
  const Laid laid = Layout(style);
  if (!laid.ok) return nullptr;
  const int outline = laid.outline;
  const std::vector<LineBreaker::Line>& lines = laid.lines;
  const int blockWidth = laid.blockWidth, lineHeight = laid.lineHeight;
  SurfacePtr block = PixelOps::NewSurface(blockWidth + 2 * outline, lineHeight * int(lines.size()) + 2 * outline);
  if (!block) return nullptr;

  const int align = Horizontal(style.alignment);
  const SDL_Color outlineColour = ToSdl(style.outlineColor);
  for (size_t li = 0; li < lines.size(); ++li) {
    // In a block 100 wide, a line of 61 starts at 0, 19 or 39 for left, centre or right.
    int x = align == 0 ? 0 : align == 1 ? (blockWidth - lines[li].width) / 2 : blockWidth - lines[li].width;
    const int y = int(li) * lineHeight;
    for (const LineBreaker::Piece& t : lines[li].pieces) {
      if (!t.space) {
        if (outline > 0) {
          if (TTF_Font* of = FontOf(laid, style, t.run, outline)) {
            // The outlined glyphs reach past the plain ones by the outline on every side, so the
            // band goes at x, y and the fill is shifted in by the outline. The band comes first,
            // or it would cover its own fill.
            SurfacePtr band(TTF_RenderUTF8_Blended(of, t.text.c_str(), outlineColour));
            if (band) PixelOps::CompositeOver(block.get(), band.get(), x, y);
          }
        }
        SurfacePtr fill(TTF_RenderUTF8_Blended(FontOf(laid, style, t.run, 0), t.text.c_str(),
                                               ToSdl(laid.runs[t.run].color)));
        if (fill) PixelOps::CompositeOver(block.get(), fill.get(), x + outline, y + outline);
      }
      // Spaces are not drawn but still move the pen. The advance is the layout's width without
      // outline, so neighbouring bands may overlap.
      x += t.width;
    }
  }
  return block;
}

}  // namespace engine
