// The characters' texts of the packaged level table: one character per
// level, named, with a menu line and an album introduction the font can draw.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ContentFiles.h"
#include "engine/render/FontLibrary.h"

namespace contenttest {
namespace {

TEST(LevelTexts, TenCharactersWithTheirOwnNamesLinesAndIntroductions) {
  const auto rows = ReadJson("tables/LevelConfig.json");
  ASSERT_TRUE(rows.is_array());
  // The figure is fixed, so adding a level means changing it here as well.
  ASSERT_EQ(rows.size(), 10u);
  std::set<std::string> names, lines, intros;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    const int level = int(i) + 1;
    // Rows must stand in level order: row index 2 has to hold LevelID 3, character_3, barrier_3
    // and mysterybox_3.
    EXPECT_EQ(row.value("LevelID", 0), level);
    EXPECT_EQ(row.value("CharacterImageAddress", ""), "character_" + std::to_string(level));
    EXPECT_EQ(row.value("StumblingBlockAddress", ""), "barrier_" + std::to_string(level));
    EXPECT_EQ(row.value("MysteryBoxAddress", ""), "mysterybox_" + std::to_string(level));
    // insert reports false in second when the name is already in the set, which is how a repeat
    // shows up.
    EXPECT_TRUE(names.insert(row.value("LevelName", "")).second) << "level " << level << " repeats a name";
    EXPECT_TRUE(lines.insert(row.value("CharacterTalkInfo", "")).second) << "level " << level << " repeats a line";
    EXPECT_TRUE(intros.insert(row.value("CharacterIntroduce", "")).second) << "level " << level;
  }
  // A missing field was read as an empty string and inserted like any other, so one absent or
  // blank text is caught here even though it repeats nothing.
  EXPECT_EQ(names.count(""), 0u);
  EXPECT_EQ(lines.count(""), 0u);
  EXPECT_EQ(intros.count(""), 0u);
}

TEST(LevelTexts, EveryCharacterIsInTheTextFonts) {
  const auto rows = ReadJson("tables/LevelConfig.json");
  ASSERT_TRUE(rows.is_array());
  engine::FontLibrary fonts;
  // Each face is a font of its own, so a character found in the regular one may still be absent
  // from the bold one.
  for (auto face : {engine::FontLibrary::Face::Regular, engine::FontLibrary::Face::Bold}) {
    TTF_Font* font = fonts.Get(face, 32);
    ASSERT_NE(font, nullptr);
    for (const auto& row : rows)
      for (const char* field : {"LevelName", "CharacterTalkInfo", "CharacterIntroduce"})
        for (char32_t cp : CodePoints(row.value(field, "")))
          EXPECT_TRUE(TTF_GlyphIsProvided32(font, Uint32(cp)))
              << field << " of level " << row.value("LevelID", 0) << ": U+" << std::hex << Uint32(cp);
  }
}

}  // namespace
}  // namespace contenttest
