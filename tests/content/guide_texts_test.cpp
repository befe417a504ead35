// The tutorial's lines: every step from 1 to 9 speaks, and the font draws
// every character of them (tags aside).
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <map>

#include "ContentFiles.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/RichText.h"

namespace contenttest {
namespace {

TEST(GuideTexts, EveryStepHasLinesTheFontCanDraw) {
  const auto rows = ReadJson("tables/GuideConfig.json");
  ASSERT_TRUE(rows.is_array());
  std::map<int, int> lines;
  engine::FontLibrary fonts;
  TTF_Font* font = fonts.Get(engine::FontLibrary::Face::Regular, 32);
  ASSERT_NE(font, nullptr);
  for (const auto& row : rows) {
    // A row without a GuideID counts as step 0 and fails the range check below.
    const int step = row.value("GuideID", 0);
    const std::string text = row.value("GuideString", "");
    ++lines[step];
    EXPECT_GE(step, 1);
    EXPECT_LE(step, 9);
    // Tags are stripped first because they are not drawn; a line made only of tags therefore fails
    // as empty.
    const std::string shown = engine::RichText::Strip(text);
    EXPECT_FALSE(shown.empty()) << "step " << step;
    for (char32_t cp : CodePoints(shown))
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, Uint32(cp))) << "step " << step << ": U+" << std::hex << Uint32(cp);
  }
  // Steps may have several rows. Reading a step that never occurred inserts a zero count, which
  // reports it as having no line.
  for (int step = 1; step <= 9; ++step) EXPECT_GT(lines[step], 0) << "step " << step << " has no line";
}

}  // namespace
}  // namespace contenttest
