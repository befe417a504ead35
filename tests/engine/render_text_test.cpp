/*
 * Checks the layout, measuring and shrinking of marked-up text with the packaged fonts. Tests
 * build a style of size 20 through one helper, pass it to a rasteriser shared within the fixture,
 * and judge the size of the block instead of its pixels. Line counts come from dividing a block's
 * height by the line skip of the regular face, so that helper suits styles without an outline.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Paths.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextRasterizer.h"

namespace {

using engine::TextStyle;

class TextRasterizerTest : public ::testing::Test {
 protected:
  // The packaged fonts beside the test binary, whatever earlier tests set.
  void SetUp() override {
    // The link names the running binary, so the fonts are found from whatever directory the tests
    // are started in.
    engine::Paths::SetAssetsDir(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "assets");
  }

  // Must stay declared before texts_, which is constructed from it and destroyed first.
  engine::FontLibrary fonts_;
  engine::TextRasterizer texts_{fonts_};

  TextStyle Style(const char* markup, int wrapPx) {
    TextStyle s;
    s.markup = markup;
    s.pixelSize = 20;
    s.wrapWidthPx = wrapPx;
    return s;
  }
  int LineHeight() { return TTF_FontLineSkip(fonts_.Get(engine::FontLibrary::Face::Regular, 20)); }
  int Lines(const TextStyle& s) {
    auto surface = texts_.Rasterize(s);
    EXPECT_TRUE(surface);
    // A wrap width of 0 means no wrapping, so there is no limit to check.
    if (s.wrapWidthPx > 0) EXPECT_LE(surface->w, s.wrapWidthPx) << s.markup;
    return surface ? surface->h / LineHeight() : 0;
  }
};

TEST_F(TextRasterizerTest, WrapsBetweenWordsAndBetweenAnyTwoIdeographs) {
  const struct {
    const char* markup;
    int wrapPx;
    int lines;
  } cases[] = {
      {"tidy", 0, 1},
      {"tidy boxes", 0, 1},
      {"tidy boxes", 60, 2},                      // the break swallows the space
      {"a\nb", 0, 2},                             // explicit line break
      {"整理收纳整理收纳整理收纳", 100, 3},       // 12 ideographs of about 20 px
      {"<color=#ff0000>整理</color>收纳整理收纳", 100, 2},
  };
  // At about 20 px each, five ideographs fit into 100 px: twelve make lines of 5, 5 and 2, and the
  // eight with a colour tag make 5 and 3, the tag taking no room.
  for (const auto& c : cases) EXPECT_EQ(Lines(Style(c.markup, c.wrapPx)), c.lines) << c.markup;
}

TEST_F(TextRasterizerTest, AWordLongerThanALineIsSplitBetweenCharacters) {
  const char* word = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
  int w = 0, h = 0;
  TTF_SizeUTF8(fonts_.Get(engine::FontLibrary::Face::Regular, 20), word, &w, &h);
  ASSERT_GT(w, 200);
  // Rounds up: 301 px of text needs at least 4 lines of 100. More are allowed, since a line may
  // end short of the limit.
  EXPECT_GE(Lines(Style(word, 100)), (w + 99) / 100);  // and each line within 100 px
}

TEST_F(TextRasterizerTest, OutlineGrowsTheBlockByItsWidthOnEachSide) {
  TextStyle plain = Style("Stowlark", 0);
  TextStyle outlined = plain;
  outlined.outline = true;
  outlined.outlinePx = 3;
  auto a = texts_.Rasterize(plain), b = texts_.Rasterize(outlined);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(b->w, a->w + 6);
  EXPECT_EQ(b->h, a->h + 6);
}

// Best fit: the size the block is drawn at, and the block it makes there.
TEST_F(TextRasterizerTest, FitPicksTheLargestSizeAtWhichTheBlockFitsItsBox) {
  const struct {
    const char* what;
    const char* markup;
    int wrapPx, boxW, boxH, minPx;
    int expected;  // -1: the largest fitting size, checked against the next one up
  } cases[] = {
      {"fits as it is", "整理", 0, 100, 40, 10, 20},
      {"too wide on one line", "整理收纳整理收纳", 0, 100, 40, 10, -1},
      {"wrapped onto more lines than the box holds", "整理收纳整理收纳整理收纳", 100, 100, 30, 8, -1},
      {"too big even at the minimum", "整理收纳整理收纳", 0, 40, 40, 16, 16},
      {"an empty box leaves the size alone", "整理收纳整理收纳", 0, 0, 0, 10, 20},
  };
  for (const auto& c : cases) {
    TextStyle s = Style(c.markup, c.wrapPx);
    const int fitted = texts_.FitPixelSize(s, c.boxW, c.boxH, c.minPx);
    EXPECT_EQ(texts_.FitPixelSize(s, c.boxW, c.boxH, c.minPx), fitted) << c.what << ": asked again";
    if (c.expected >= 0) {
      EXPECT_EQ(fitted, c.expected) << c.what;
      continue;
    }
    // Being below the starting size, fitted + 1 is still a size that could have been picked.
    ASSERT_LT(fitted, s.pixelSize) << c.what;
    ASSERT_GE(fitted, c.minPx) << c.what;
    TextStyle at = s, above = s;
    at.pixelSize = fitted;
    above.pixelSize = fitted + 1;
    const auto fits = [&](const TextStyle& t) {
      const auto b = texts_.Measure(t);
      // Height is judged by inkH, not by the full block height h. For eight ideographs in a width
      // of 100, size 12 gives about 96 px and fits, while 13 gives about 104 and does not.
      return b.w <= c.boxW && b.inkH <= c.boxH;
    };
    EXPECT_TRUE(fits(at)) << c.what << " at " << fitted;
    EXPECT_FALSE(fits(above)) << c.what << " at " << fitted + 1;
  }
}

TEST_F(TextRasterizerTest, MeasureGivesTheSizeOfTheRasterisedBlock) {
  for (const char* markup : {"Stowlark", "整理收纳整理收纳整理收纳", "a\nb"}) {
    TextStyle s = Style(markup, 100);
    s.outline = true;
    s.outlinePx = 2;
    const auto block = texts_.Measure(s);
    auto surface = texts_.Rasterize(s);
    ASSERT_TRUE(surface) << markup;
    EXPECT_EQ(block.w, surface->w) << markup;
    EXPECT_EQ(block.h, surface->h) << markup;
    // The last line counts only its pixel size, not a full line skip, and the 4 is the 2 px
    // outline above and below. Two lines therefore give LineHeight() + 24.
    EXPECT_EQ(block.inkH, (block.lines - 1) * LineHeight() + s.pixelSize + 4) << markup;
  }
}

// The result is null, not a surface of zero size, so callers have to test it before use.
TEST_F(TextRasterizerTest, EmptyTextDrawsNothing) { EXPECT_FALSE(texts_.Rasterize(Style("", 0))); }

}  // namespace
