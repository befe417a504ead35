// What the data folder may hold in place of a save, and the last good copy
// of each save: start-up always completes, says what it found and keeps
// what the player earned where a readable copy exists.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "CoreFixture.h"
#include "core/PlayerDataSystem.h"
#include "core/StorageSystem.h"

using stowlark::PlayerDataSystem;
using stowlark::PlayerType;

// Keeps the logged lines in `logged_`, so a test can check what start-up said as well as what it
// did.
class DataFolderTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    logged_.clear();
    // The sink holds `this` and appends a newline per line, so one search over `logged_` covers
    // the whole run.
    engine::Log::SetSink([this](engine::Log::Level, std::string_view line) { logged_ += std::string(line) + "\n"; });
  }
  // The sink goes first: it points into this fixture and must not outlive it.
  void TearDown() override {
    engine::Log::SetSink(nullptr);
    CoreFixture::TearDown();
  }
  // Counts entries whose name starts with "<name>.json.corrupt-". `rfind(prefix, 0)` can match at
  // position 0 alone, so the save itself and its temporary files add 0.
  int AsideCount(const std::string& name) {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(data_dir_))
      n += e.path().filename().string().rfind(name + ".json.corrupt-", 0) == 0;
    return n;
  }
  std::string logged_;
};

// One row: how to fill the save's place, and a part of the log line that must follow.
struct FolderCase {
  const char* what;
  std::function<void(const std::filesystem::path& save)> make;
  const char* logged;
};

// The framework has already run SetUp once, and each row runs its own SetUp and TearDown, so a row
// starts with an empty save folder and an empty log. Both must therefore bear being run repeatedly
// in one test.
TEST_F(DataFolderTest, WhateverStandsInASavesPlaceStartUpCompletesAndSaysWhatItFound) {
  const FolderCase cases[] = {
      {"a FIFO", [](const auto& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "found a FIFO where the save belongs"},
      {"a directory", [](const auto& p) { std::filesystem::create_directory(p); }, "found a directory where the save belongs"},
      {"plain null", [](const auto& p) { std::ofstream(p) << "null"; }, "holds null instead of records"},
      {"an empty file", [](const auto& p) { std::ofstream(p) << ""; }, "the file is empty"},
      {"text that is neither", [](const auto& p) { std::ofstream(p) << "abcd"; }, "neither an encrypted save nor JSON"},
  };
  for (const auto& c : cases) {
    SetUp();
    // Made before the first Interface() call of the row, because that call starts the architecture
    // that reads the save.
    c.make(data_dir_ / "PlayerData.json");
    auto& players = stowlark::Stowlark::Interface().GetSystem<PlayerDataSystem>();
    // With no earlier copy in the fresh folder, the value comes from the packaged table: 500
    // coins.
    EXPECT_EQ(players.Value(PlayerType::Coin), 500) << c.what;
    EXPECT_NE(logged_.find(c.logged), std::string::npos) << c.what << "\n" << logged_;
    EXPECT_EQ(AsideCount("PlayerData"), 1) << c.what;
    // Set aside, so the next save can be made.
    players.Price(PlayerType::Coin).SetValue(640);
    EXPECT_NE(ReadSavePlain("PlayerData").find("\"PlayerPrice\":640"), std::string::npos) << c.what;
    TearDown();
  }
}

// The names miss the pattern of digits, a dash and digits in different ways: 21 digits overflow
// even 64 bits, 99999999999 overflows 32 bits, and others lack a number or have a letter in it.
// Start-up must neither throw on them nor delete them.
TEST_F(DataFolderTest, TemporaryNamesTheCleanUpCannotReadAreLeftAlone) {
  const char* names[] = {".TidyBox.json.tmp123456789012345678901-0", ".TidyBox.json.tmp-0", ".TidyBox.json.tmp12x-0",
                         ".TidyBox.json.tmp99999999999-0", ".TidyBox.json.tmp1-", ".TidyBox.json.tmp1-x"};
  for (const char* name : names) std::ofstream(data_dir_ / name) << "x";
  EXPECT_NO_THROW(stowlark::Stowlark::Interface());
  for (const char* name : names) EXPECT_TRUE(std::filesystem::exists(data_dir_ / name)) << name;
}

// Each SetValue saves, so after 600 and then 700 the current file holds 700 and the previous copy
// holds 600.
TEST_F(DataFolderTest, ACorruptSaveFallsBackToItsLastGoodCopy) {
  auto& players = stowlark::Stowlark::Interface().GetSystem<PlayerDataSystem>();
  players.Price(PlayerType::Coin).SetValue(600);
  players.Price(PlayerType::Coin).SetValue(700);
  // One flipped byte in the current file.
  auto text = engine::FileSystem::ReadFile(data_dir_ / "PlayerData.json").value();
  // Flips the lowest bit and keeps the length. In Base64 text 'B' would become 'C', which still
  // decodes but to other bytes, while 'A' would become '@', which is outside the alphabet.
  text[text.size() / 2] ^= 0x01;
  std::ofstream(data_dir_ / "PlayerData.json", std::ios::binary | std::ios::trunc) << text;

  auto& restarted = Restart().GetSystem<PlayerDataSystem>();
  EXPECT_EQ(restarted.Value(PlayerType::Coin), 600) << "the copy the last save replaced";
  EXPECT_NE(logged_.find("PlayerData: using its last good copy"), std::string::npos) << logged_;
  EXPECT_EQ(AsideCount("PlayerData"), 1);

  // Both copies unreadable: the packaged values, and the second corrupt
  // file set aside beside the first one (the same second).
  std::ofstream(data_dir_ / "PlayerData.json", std::ios::trunc) << "[{";
  // Without this the start-up would fall back to the previous copy again and never reach the
  // packaged values.
  std::ofstream(engine::FileSystem::PreviousCopy(data_dir_ / "PlayerData.json"), std::ios::trunc) << "[{";
  EXPECT_EQ(Restart().GetSystem<PlayerDataSystem>().Value(PlayerType::Coin), 500);
  // One file from each of the two failed start-ups; the unreadable previous copy does not add to
  // this count.
  EXPECT_EQ(AsideCount("PlayerData"), 2);
}

TEST_F(DataFolderTest, ABadPreferencesFileIsKeptAsideAndItsGoodKeysKept) {
  struct PrefsCase {
    const char* what;
    const char* text;
    int musicState;  // the value read back
  };
  // The first two rows are valid JSON objects with one bad value, so musicState keeps its stored
  // 0. The last two give no usable keys, so the default 1 passed to GetInt comes back. 4294967296
  // is 2^32, too large for a 32-bit int.
  const PrefsCase cases[] = {
      {"one value of no known kind", R"({"musicState":0,"voiceState":1.5,"PurchaseCount":[1]})", 0},
      {"an int beyond the range", R"({"musicState":0,"PurchaseCount":4294967296})", 0},
      {"not JSON", R"({"musicState":0,)", 1},
      {"not an object", R"([0])", 1},
  };
  for (const auto& c : cases) {
    SetUp();
    std::ofstream(data_dir_ / "prefs.json") << c.text;
    // SetUp has already loaded the preferences of the empty folder, so the new file is seen only
    // after another load.
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt("musicState", 1), c.musicState) << c.what;
    EXPECT_EQ(engine::Preferences::GetInt("voiceState", 1), 1) << c.what;
    EXPECT_EQ(engine::Preferences::GetInt("PurchaseCount", 0), 0) << c.what;
    EXPECT_EQ(AsideCount("prefs"), 1) << c.what;
    TearDown();
  }
}

// The first Save writes musicState alone and the second adds voiceState. The previous copy
// therefore knows musicState as 0 and has no voiceState, which reads as the default 1.
TEST_F(DataFolderTest, AnUnreadablePreferencesFileFallsBackToItsLastGoodCopy) {
  engine::Preferences::SetInt("musicState", 0);
  ASSERT_TRUE(engine::Preferences::Save());
  engine::Preferences::SetInt("voiceState", 0);
  ASSERT_TRUE(engine::Preferences::Save());
  std::ofstream(data_dir_ / "prefs.json", std::ios::trunc) << "\x01garbage";
  engine::Preferences::Reload();
  EXPECT_EQ(engine::Preferences::GetInt("musicState", 1), 0);
  EXPECT_EQ(engine::Preferences::GetInt("voiceState", 1), 1) << "the copy the last save replaced";
  EXPECT_NE(logged_.find("preferences: using the last good copy"), std::string::npos) << logged_;
}
