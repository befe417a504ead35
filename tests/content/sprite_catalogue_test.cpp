// Every sprite the tables and layouts name is in the catalogue, and every
// catalogue entry can be drawn: its SVG loads, its emoji glyph is in the font.
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ContentFiles.h"
#include "engine/assets/Resources.h"
#include "engine/render/FontLibrary.h"

namespace contenttest {
namespace {

// Names of sprites referenced by the packaged tables: every field ending in
// "Address", with the item chains of the small-level table expanded (stem
// followed by k for k = 1 .. ItemNumber − 1, then ItemMaxAddress).
std::vector<std::pair<std::string, std::string>> TableSpriteNames() {
  // One entry per reference, not per distinct name: a sprite named by several rows is listed for
  // each, so a failure points at the row to mend.
  std::vector<std::pair<std::string, std::string>> names;  // (where, name)
  for (const auto& entry : std::filesystem::directory_iterator(Asset("tables"))) {
    if (entry.path().extension() != ".json") continue;
    const std::string table = entry.path().stem().string();
    const auto rows = ReadJson("tables/" + entry.path().filename().string());
    // Tables whose root is not an array have no rows to number and contribute nothing.
    if (!rows.is_array()) continue;
    for (size_t i = 0; i < rows.size(); ++i) {
      const auto& row = rows[i];
      if (!row.is_object()) continue;
      const std::string where = table + " row " + std::to_string(i + 1);
      for (const auto& [field, value] : row.items()) {
        // The length test comes first because `size() - 7` would wrap around for a shorter field.
        // "ItemImgAddress" has 14 characters, so its last 7 are compared; a field called just
        // "Address" does not count.
        const bool isAddress = field.size() > 7 && field.compare(field.size() - 7, 7, "Address") == 0;
        // An empty address means no sprite. The type is tested before `get`, which throws on a
        // value that is not a string.
        if (!isAddress || !value.is_string() || value.get<std::string>().empty()) continue;
        // Building addresses name layout templates (decoration_content_test).
        if (field == "FitmentBuildingAddress" || field == "FitmentActivityBuildingAddress" ||
            field == "FitmentActivityIndoorBuildingAddress")
          continue;
        // The stem alone is no sprite name. With ItemNumber 4, the stem "x" gives x1, x2 and x3;
        // the fourth kind is the row's ItemMaxAddress, which reaches the plain branch below as a
        // field of its own. A missing ItemNumber adds nothing.
        if (table == "StorageItemLevelConfig" && field == "ItemImgAddress") {
          const int kinds = row.value("ItemNumber", 0);
          for (int k = 1; k < kinds; ++k) names.emplace_back(where + " " + field, value.get<std::string>() + std::to_string(k));
        } else {
          names.emplace_back(where + " " + field, value.get<std::string>());
        }
      }
    }
  }
  return names;
}

// Walks the layout tree depth first, appending to `out` a node's own sprites before those of its
// children. `where` is handed down unchanged, so an entry carries the layout and the name of its
// node, not the path to it.
void CollectLayoutSprites(const nlohmann::json& node, const std::string& where,
                          std::vector<std::pair<std::string, std::string>>& out) {
  if (!node.is_object()) return;
  if (node.contains("components") && node["components"].is_array())
    for (const auto& c : node["components"])
      if (c.is_object() && c.contains("sprite") && c["sprite"].is_string() && !c["sprite"].get<std::string>().empty())
        out.emplace_back(where + " node " + node.value("name", "?"), c["sprite"].get<std::string>());
  if (node.contains("children") && node["children"].is_array())
    for (const auto& child : node["children"]) CollectLayoutSprites(child, where, out);
}

TEST(SpriteReferences, TablesNameOnlyCatalogueSprites) {
  const auto names = TableSpriteNames();
  // With no names the loop below would pass without checking a thing.
  ASSERT_FALSE(names.empty()) << "no table names a sprite: are the tables packaged?";
  for (const auto& [where, name] : names) EXPECT_TRUE(InCatalogue(name)) << where << ": \"" << name << "\"";
}

TEST(SpriteReferences, LayoutsNameOnlyCatalogueSprites) {
  std::vector<std::pair<std::string, std::string>> names;
  for (const auto& entry : std::filesystem::directory_iterator(Asset("layouts")))
    if (entry.path().extension() == ".json")
      CollectLayoutSprites(ReadJson("layouts/" + entry.path().filename().string()), entry.path().filename().string(), names);
  for (const auto& [where, name] : names) EXPECT_TRUE(InCatalogue(name)) << where << ": \"" << name << "\"";
}

// Sprites the screens set by name in code (box states, badges, props,
// switches, frames, tabs, bases, generators).
TEST(SpriteReferences, SpritesTheScreensSetByNameExist) {
  // Kept by hand: a sprite name that changes in the screens' code has to change here too, as
  // nothing derives this list.
  const char* const names[] = {
      "storageBoxNormal", "storageBoxPayNormal", "storageBoxTobeUnlocked", "UnlockedImage", "storageBoxLocked",
      "payStorageBoxLocked", "payStorageBoxTobeUnlocked", "Combo1", "Combo2", "Combo3", "ComboFX1", "ComboFX2",
      "ComboFX3", "Good", "Cool", "Great", "backPropIMG", "refreshPropIMG", "tipsPropIMG", "coinIMG",
      "decorationFragments", "propNumberBottom", "nullPropNumberBottom", "arrows", "musicOpenIcon",
      "musicCloseIcon", "voiceOpenIcon", "voiceCloseIcon", "openFrame", "closeFrame", "normalFrame", "selectFrame",
      "showCaseFrame", "showCaseFrame2", "characterBack", "btnMainThread", "btnMainThreadSelect", "btnActivities",
      "btnActivitiesSelect", "baseLocked", "baseUnlocked", "fitmentOpenBox", "fitmentCloseBox",
      "Building0100InnPedestal", "btnThanksDarkBG", "darkUnderFrameFull", "BadCatClawLeft", "BadCatClawRight"};
  for (const char* name : names) EXPECT_TRUE(InCatalogue(name)) << name;
}

TEST(SpriteCatalogue, EveryLevelHasItsCharacterBarrierAndMysteryBox) {
  for (int level = 1; level <= 10; ++level)
    for (const char* stem : {"character_", "barrier_", "mysterybox_"})
      EXPECT_TRUE(InCatalogue(stem + std::to_string(level))) << stem << level;
}

// Each small level has eleven kinds and a figure; within a level the chains differ.
TEST(SpriteCatalogue, EverySmallLevelHasItsOwnChainEndingInAFigure) {
  for (int level = 1; level <= 10; ++level) {
    // Starts empty for each level, so a chain may come back in another level but not within its
    // own.
    std::set<std::string> chains;
    for (int small = 1; small <= 10; ++small) {
      const std::string stem = "item_L" + std::to_string(level) + "_S" + std::to_string(small) + "_";
      std::string chain;
      for (int k = 1; k <= 11; ++k) {
        const auto& sprites = Catalogue();
        // Has to precede the lookups below: `[]` on a const JSON object needs the key to exist. A
        // missing kind ends the whole test here.
        ASSERT_TRUE(sprites.contains(stem + std::to_string(k))) << stem << k;
        // The chain is the pictures of its eleven kinds joined in order, so two small levels with
        // different sprite names but the same pictures still collide. An absent "emoji" or "file"
        // adds an empty string.
        chain += sprites[stem + std::to_string(k)].value("emoji", "") + sprites[stem + std::to_string(k)].value("file", "");
      }
      EXPECT_TRUE(InCatalogue("figure_L" + std::to_string(level) + "_S" + std::to_string(small)));
      EXPECT_TRUE(chains.insert(chain).second) << "level " << level << " repeats the chain of small level " << small;
    }
  }
}

// The kinds a small level plays with tell apart at a glance: no two share a
// picture or are a known look-alike pair, and none looks like a play-screen
// button (the hint button's bulb once was item 20).
TEST(SpriteCatalogue, TheKindsOfASmallLevelLookUnlikeEachOtherAndTheButtons) {
  const auto& sprites = Catalogue();
  // Compares by what is drawn: the emoji or the file path. A name outside the catalogue stands for
  // itself, so several missing sprites do not pass for one shared picture;
  // TablesNameOnlyCatalogueSprites reports those.
  auto picture = [&](const std::string& name) {
    return sprites.contains(name) ? sprites[name].value("emoji", "") + sprites[name].value("file", "") : name;
  };
  std::set<std::string> buttons;
  for (const char* name : {"tipsPropIMG", "backPropIMG", "refreshPropIMG", "adIcon"}) buttons.insert(picture(name));
  // Matched against emoji text, in either order, since both halves of a pair must be present for
  // it to fail.
  const std::vector<std::pair<std::string, std::string>> alike = {
      {"🍬", "🍭"}, {"🌱", "🌿"}, {"🍋", "🍊"}, {"🧼", "🧽"}, {"🪘", "🥁"}, {"⚾", "🥎"}, {"🥎", "🎾"}, {"🏐", "⚾"}};
  const auto rows = ReadJson("tables/StorageItemLevelConfig.json");
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    const std::string where = "small level " + std::to_string(row.value("LevelId", 0)) + "-" +
                              std::to_string(row.value("SmallLevelId", 0));
    std::vector<std::string> kinds;
    // The same expansion as in TableSpriteNames: ItemNumber − 1 numbered kinds, then the largest
    // one from ItemMaxAddress.
    for (int k = 1; k < row.value("ItemNumber", 0); ++k) kinds.push_back(picture(row.value("ItemImgAddress", "") + std::to_string(k)));
    kinds.push_back(picture(row.value("ItemMaxAddress", "")));
    const std::set<std::string> distinct(kinds.begin(), kinds.end());
    // `kinds` keeps repeats and `distinct` drops them: five kinds of which two share a picture
    // give 4 against 5.
    EXPECT_EQ(distinct.size(), kinds.size()) << where << ": two kinds share a picture";
    for (const std::string& kind : kinds) EXPECT_FALSE(buttons.count(kind)) << where << ": " << kind << " is a button's picture";
    for (const auto& [a, b] : alike)
      EXPECT_FALSE(distinct.count(a) && distinct.count(b)) << where << ": " << a << " and " << b << " look alike";
  }
}

TEST(SpriteCatalogue, EveryEntryIsAFileOrOneGlyphWithASize) {
  ASSERT_GT(Catalogue().size(), 0u);
  for (const auto& [name, e] : Catalogue().items()) {
    ASSERT_TRUE(e.is_object()) << name;
    // Two booleans that must differ, so an entry with both keys fails just as one with neither
    // does.
    EXPECT_NE(e.contains("file"), e.contains("emoji")) << name << ": needs exactly one of file and emoji";
    // The default of 0 makes a missing size fail like a zero one.
    EXPECT_GT(e.value("w", 0.0), 0.0) << name;
    EXPECT_GT(e.value("h", 0.0), 0.0) << name;
    if (e.contains("emoji")) {
      // EveryEmojiGlyphIsInTheColourFont looks up the first code point alone, which is enough only
      // while an emoji is a single one.
      EXPECT_EQ(CodePoints(e.value("emoji", "")).size(), 1u) << name << ": one glyph";
    }
  }
}

TEST(SpriteCatalogue, EngineReadsEveryEntry) {
  engine::Resources::Clear();
  for (const auto& [name, e] : Catalogue().items()) {
    const auto sprite = engine::Resources::Sprite(name);
    // Stops before the dereference below, which an empty optional does not allow.
    ASSERT_TRUE(sprite.has_value()) << name;
    EXPECT_EQ(sprite->IsEmoji(), e.contains("emoji")) << name;
  }
}

// Looks for a pixel with any alpha above 0 and stops at the first. It works on a converted copy
// and frees that; the caller still owns `surface`. A failed conversion counts as nothing visible.
bool HasVisiblePixel(SDL_Surface* surface) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  bool visible = false;
  for (int y = 0; y < rgba->h && !visible; ++y) {
    // Rows are stepped by `pitch`, as they may be padded beyond 4 bytes a pixel. RGBA32 fixes the
    // byte order in memory on every platform, so alpha is byte 3 of each pixel.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w && !visible; ++x) visible = row[4 * x + 3] > 0;
  }
  SDL_FreeSurface(rgba);
  return visible;
}

TEST(SpriteCatalogue, EveryFileSpriteLoadsAndDrawsSomething) {
  int files = 0;
  for (const auto& [name, e] : Catalogue().items()) {
    if (!e.contains("file")) continue;
    ++files;
    const auto path = Asset(e.value("file", ""));
    ASSERT_TRUE(std::filesystem::exists(path)) << name << ": " << path;
    SDL_RWops* rw = SDL_RWFromFile(path.string().c_str(), "rb");
    ASSERT_NE(rw, nullptr) << name;
    const bool svg = path.extension() == ".svg";
    // An SVG is rasterised at its catalogue size, cut to whole pixels; other images load at their
    // own size. Neither call closes `rw` (the 0 says so for IMG_Load_RW), hence the close below,
    // placed ahead of the assertion so that a failed load does not leave the file open.
    SDL_Surface* image = svg ? IMG_LoadSizedSVG_RW(rw, int(e.value("w", 0.0)), int(e.value("h", 0.0))) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    ASSERT_NE(image, nullptr) << name << ": " << IMG_GetError();
    EXPECT_TRUE(HasVisiblePixel(image)) << name << " draws nothing";
    SDL_FreeSurface(image);
  }
  // Fails if the loop skipped every entry and so loaded no file.
  EXPECT_GT(files, 0);
}

TEST(SpriteCatalogue, EveryEmojiGlyphIsInTheColourFont) {
  engine::FontLibrary fonts;
  TTF_Font* font = fonts.Get(engine::FontLibrary::Face::Emoji, engine::FontLibrary::kEmojiBitmapSize);
  ASSERT_NE(font, nullptr) << "NotoColorEmoji.ttf is not packaged";
  for (const auto& [name, e] : Catalogue().items()) {
    if (!e.contains("emoji")) continue;
    const auto points = CodePoints(e.value("emoji", ""));
    ASSERT_FALSE(points.empty()) << name;
    // The 32-bit query is needed because most emoji lie above U+FFFF: 🍬 is U+1F36C, printed here
    // in hex as U+1f36c.
    EXPECT_TRUE(TTF_GlyphIsProvided32(font, Uint32(points[0]))) << name << ": U+" << std::hex << Uint32(points[0]);
  }
}

}  // namespace
}  // namespace contenttest
