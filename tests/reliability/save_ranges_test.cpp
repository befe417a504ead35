// Saves whose values lie outside their ranges: each field is clamped or
// rejected with a log line; never a free win, never an empty board. The
// packaged tables, position level 1-1 (kinds 1..3, four boxes, three open).
#include <gtest/gtest.h>

#include <functional>

#include "core/DailyAdvertLimit.h"
#include "engine/platform/LocalClock.h"
#include "puzzle/PuzzleFixture.h"

namespace reliability {
namespace {

using stowlark::Json;
using stowlark::PlayerType;

class SaveRanges : public puzzletest::PuzzleFixture {
 protected:
  void SetUp() override {
    PuzzleFixture::SetUp();
    Fresh();
  }
  void TearDown() override {
    engine::Log::SetSink(nullptr);
    PuzzleFixture::TearDown();
  }
  // Gives a case its own folders, tables and log. The loops over cases call it again each time, so
  // no case reads what an earlier one saved or finds its log lines. It must come before the case
  // writes its files, because it changes the folders.
  void Fresh() {
    NewFolders();
    // A table may already be there under the same name; without overwrite_existing copy_file would
    // throw.
    for (auto& e : std::filesystem::directory_iterator(packagedDir_ / "tables"))
      std::filesystem::copy_file(e.path(), assets_ / "tables" / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    logged_.clear();
    engine::Log::SetSink([this](engine::Log::Level, std::string_view line) { logged_ += std::string(line) + "\n"; });
  }
  // Raw JSON rather than a game type, so that kinds, levels and states outside their ranges can be
  // written.
  static Json Tile(int id, int level = 1, int state = 0) {
    return {{"LevelID", level}, {"SmallLevelId", 0}, {"ItemID", id}, {"ItemImgAddress", "item_L1_S1_1"}, {"ItemState", state}};
  }
  static Json Box(int state, Json tiles = Json::array()) { return {{"StorageItems", tiles}, {"BoxState", state}}; }
  void WritePlain(const std::string& name, const std::string& text) {
    // An ASSERT in a helper returns from the helper only; the test itself runs on, marked as
    // failed.
    ASSERT_TRUE(engine::FileSystem::WriteFileAtomic(dataDir_ / (name + ".json"), text));
  }
  int Tiles() {
    int n = 0;
    for (const auto& b : Model().TidyBox) n += b->Count();
    return n;
  }
  std::string logged_;
};

TEST_F(SaveRanges, ABoardThatIsNotOneOfTheSmallLevelIsSetUpAfresh) {
  struct Case {
    const char* what;
    Json board;
    const char* logged;  // empty: the board is restored
  };
  // Four boxes as the level has, three open and one closed, with two tiles in all; the restored
  // case expects exactly these counts.
  const Json good = Json::array({Box(2, Json::array({Tile(1), Tile(2)})), Box(2), Box(2), Box(0)});
  Json thousand = Json::array();
  for (int i = 0; i < 1000; ++i) thousand.push_back(Box(2));
  const Case cases[] = {
      {"a board of the level", good, ""},
      {"no boxes", Json::array(), "it has 0 boxes"},
      {"1,000 boxes", thousand, "it has 1000 boxes"},
      {"box state 99", Json::array({Box(2), Box(99)}), "box 1 has the unknown state 99"},
      {"box state -1", Json::array({Box(-1), Box(2)}), "box 0 has the unknown state -1"},
      {"a kind beyond the chain", Json::array({Box(2, Json::array({Tile(7)})), Box(2)}), "box 0 holds kind 7 of level 1"},
      {"the next small level's kinds", Json::array({Box(2, Json::array({Tile(4), Tile(4)})), Box(2)}), "holds kind 4"},
      {"another level's kinds", Json::array({Box(2, Json::array({Tile(1, 2)}))}), "holds kind 1 of level 2"},
      {"a tile state of 5", Json::array({Box(2, Json::array({Tile(1, 1, 5)}))}), "unknown state 5"},
      {"tiles in a locked box", Json::array({Box(2), Box(0, Json::array({Tile(1)}))}), "box 1 is closed but holds tiles"},
      {"a null tile", Json::array({Box(2, Json::array({nullptr}))}), "TidyBox is corrupt"},
  };
  for (const auto& c : cases) {
    Fresh();
    WriteSavedBoard(c.board);
    // With 0 the saved board is kept, so it is the board that gets examined. Board and flag have
    // to be on file before Model() is asked for.
    engine::Preferences::SetInt("IsNewLevel", 0);
    engine::Preferences::Save();
    auto& m = Model();
    if (*c.logged == '\0') {
      EXPECT_EQ(m.TidyBox.size(), 4u) << c.what;
      EXPECT_EQ(Tiles(), 2) << c.what;
      continue;
    }
    EXPECT_NE(logged_.find(c.logged), std::string::npos) << c.what << "\n" << logged_;
    // Four whatever the saved board held, be it 0, 1 or 1000 boxes.
    ASSERT_EQ(m.TidyBox.size(), 4u) << c.what << ": the level's board";
    EXPECT_EQ(Tiles(), 0) << c.what;
    // The rejected boards hold kinds up to 7; had one been counted before it was rejected, this
    // number would be above 1.
    EXPECT_EQ(m.CurrentMaxItemIDNumber.Value(), 1) << c.what << ": no progress from a foreign board";
    EXPECT_EQ(SavedBoard().size(), 4u) << c.what << ": the new board is saved";
  }
}

TEST_F(SaveRanges, PlayerSlotsOutOfRangeAreClampedOrTakeTheirStartValue) {
  struct Case {
    const char* what;
    PlayerType slot;
    // Kept as text because 1e20 and 4294967796 do not fit an int and have to reach the file as
    // written.
    std::string value;  // JSON text
    PlayerType read;
    int expected;
    const char* logged;
  };
  // 4294967796 is 2^32 + 500: cut to 32 bits it would give 500, the same as the start value. The
  // value alone cannot tell the two apart, so that case depends on its log line. Small level 99
  // comes down to 10, while level 99999 goes back to 1.
  const Case cases[] = {
      {"negative coins", PlayerType::Coin, "-87", PlayerType::Coin, 0, "Coin -87 is below 0; set to 0"},
      {"negative props", PlayerType::BackProp, "-1", PlayerType::BackProp, 0, "BackProp -1 is below 0"},
      {"negative fragments", PlayerType::Decoration, "-3", PlayerType::Decoration, 0, "Decoration -3 is below 0"},
      {"level 0", PlayerType::CurrentLevel, "0", PlayerType::CurrentLevel, 1, "CurrentLevel 0 is not a level"},
      {"level 99999", PlayerType::CurrentLevel, "99999", PlayerType::CurrentLevel, 1, "CurrentLevel 99999 is not a level"},
      {"small level 0", PlayerType::CurrentSmallLevel, "0", PlayerType::CurrentSmallLevel, 1, "CurrentSmallLevel 0"},
      {"small level 99", PlayerType::CurrentSmallLevel, "99", PlayerType::CurrentSmallLevel, 10, "CurrentSmallLevel 99"},
      {"coins of 1e20", PlayerType::Coin, "1e20", PlayerType::Coin, 500, "PlayerData is corrupt"},
      {"coins wrapping to 500", PlayerType::Coin, "4294967796", PlayerType::Coin, 500, "\"PlayerPrice\": 4294967796"},
  };
  for (const auto& c : cases) {
    Fresh();
    // Starts from the packaged table, so the other slots keep their normal values and only the one
    // under test is damaged.
    auto slots = Json::parse(engine::FileSystem::ReadFile(assets_ / "tables" / "PlayerData.json").value());
    std::string text = slots.dump();
    for (auto& s : slots)
      if (s["PlayerDataType"] == static_cast<int>(c.slot)) s["PlayerPrice"] = 123456;
    text = slots.dump();
    // 123456 is a marker, put in as a number and then replaced as text: for -87,
    // "PlayerPrice":123456 becomes "PlayerPrice":-87. The 6 is the marker's length. find takes the
    // first occurrence, so the table must not contain those digits itself.
    text.replace(text.find("123456"), 6, c.value);
    WritePlain("PlayerData", text);
    EXPECT_EQ(Players().Value(c.read), c.expected) << c.what;
    EXPECT_NE(logged_.find(c.logged), std::string::npos) << c.what << "\n" << logged_;
    EXPECT_FALSE(Model().TidyBox.empty()) << c.what;
  }
}

// Preferences that no build writes: a damaged new-level flag keeps the
// saved board, a negative advert count buys no extra adverts, a file
// stuffed with unknown keys is not rewritten whole at every save.
TEST_F(SaveRanges, DamagedPreferencesKeepTheBoardAndTheDailyLimit) {
  // The board, saved, under a flag that is neither 0 nor 1.
  Model().TidyBox[0]->Items().assign(3, Tile(1));
  Model().Save();
  for (const char* flag : {"0", "\"x\"", "7", "-1"}) {
    // Written past Preferences, since SetInt could not store a string; Reload then takes the
    // values from the file.
    engine::FileSystem::WriteFileAtomic(dataDir_ / "prefs.json", std::string("{\"IsNewLevel\":") + flag + "}");
    engine::Preferences::Reload();
    EXPECT_EQ(Restart().TidyBox[0]->Count(), 3) << "IsNewLevel " << flag << " threw the board away";
  }

  const auto limit = stowlark::DailyAdvertLimit::Decoration();
  engine::Preferences::SetString("LastPurchaseDecorationDate", engine::LocalClock::Today());
  // Counted on from -5, a limit of 5 would allow ten adverts; the test wants five. The cap of 20
  // ends the loop should the limit never take hold.
  engine::Preferences::SetInt("PurchaseDecorationCount", -5);
  int watched = 0;
  while (limit.CanWatchToday() && watched < 20) {
    limit.AddOne();
    ++watched;
  }
  EXPECT_EQ(watched, 5);

  // 2000 values of 1000 characters make about 2 MB, so a saved file below 1000 bytes can hold none
  // of them.
  std::string stuffed = "{\"IsNewLevel\":0";
  for (int i = 0; i < 2000; ++i) stuffed += ",\"junk" + std::to_string(i) + "\":\"" + std::string(1000, 'j') + "\"";
  stuffed += "}";
  engine::FileSystem::WriteFileAtomic(dataDir_ / "prefs.json", stuffed);
  engine::Preferences::Reload();
  engine::Preferences::SetInt("musicState", 0);
  ASSERT_TRUE(engine::Preferences::Save());
  const auto saved = engine::FileSystem::ReadFile(dataDir_ / "prefs.json").value_or("");
  EXPECT_LT(saved.size(), 1000u);
  engine::Preferences::Reload();
  // The default of 1 differs from the stored 0, so a lost key fails here instead of passing by its
  // default.
  EXPECT_EQ(engine::Preferences::GetInt("musicState", 1), 0);
  EXPECT_EQ(engine::Preferences::GetInt("IsNewLevel", 1), 0);
  EXPECT_FALSE(engine::Preferences::HasKey("junk7"));
}

}  // namespace
}  // namespace reliability
