/*
 * Checks what the storage does with saves that are plain, unreadable, missing or only partly
 * written. Some tests place a file and start the architecture to see which values the systems end
 * up with; others call the storage directly or make the file system fail through its fault hook.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CoreFixture.h"
#include "core/IStorage.h"
#include "core/LevelSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/StorageRecords.h"

using stowlark::PlayerDataSystem;
using stowlark::PlayerType;

class StorageTest : public CoreFixture {};

TEST_F(StorageTest, PlainJsonSaveLoadsWithoutDecryption) {
  WriteSave("LevelData", R"([{"LevelID":1,"LevelLocked":true}])");
  auto& levels = stowlark::Stowlark::Interface().GetSystem<stowlark::LevelSystem>();
  EXPECT_TRUE(levels.LevelDataBindable.at(1)->LevelLocked.Value());
}

TEST_F(StorageTest, AnUnreadableSaveIsSetAsideAndThePackagedDefaultUsed) {
  // Coin ends at the packaged 500 in every case, so only the ".corrupt-" file tells an unreadable
  // save from a readable one that merely lacks slots.
  const struct {
    const char* text;
    bool setAside;
  } cases[] = {
      {"qm+xsGrXtYs2BPJziD6Imw==", false},  // decrypts to [], a readable list that lacks every slot
      {"AAAAAAAAAAAAAAAAAAAAAA==", true},   // padding error
      {"abc$", true},                       // not Base64 and not JSON
      {"[{\"PlayerDataType\":3,", true},    // truncated JSON
      {"", true},                           // empty file
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetUp();
    WriteSave("PlayerData", c.text);
    auto& p = stowlark::Stowlark::Interface().GetSystem<PlayerDataSystem>();
    EXPECT_EQ(p.Value(PlayerType::Coin), 500);
    bool setAside = false;
    for (auto& e : std::filesystem::directory_iterator(data_dir_))
      setAside |= e.path().filename().string().rfind("PlayerData.json.corrupt-", 0) == 0;
    EXPECT_EQ(setAside, c.setAside);
    TearDown();
  }
}

// No save exists for either name: "LevelData" is then answered from the packaged table, while
// "TidyBox" stays empty. A name that climbs out of the directory throws in LoadPlayerData but
// gives an empty result in Load.
TEST_F(StorageTest, MissingTidyBoxGivesNothingWhileOtherNamesFallBack) {
  auto& storage = stowlark::Stowlark::Interface().GetUtility<stowlark::IStorage>();
  EXPECT_FALSE(storage.LoadPlayerData<stowlark::Json>("TidyBox").has_value());
  EXPECT_TRUE(storage.LoadPlayerData<stowlark::Json>("LevelData").has_value());
  EXPECT_THROW(storage.LoadPlayerData<stowlark::Json>("../escape"), std::invalid_argument);
  EXPECT_FALSE(storage.Load<stowlark::Json>("../tables/PlayerData").has_value());
}

TEST_F(StorageTest, FailedSaveKeepsTheOldFileAndTheNextSaveWritesTheCurrentState) {
  auto& p = stowlark::Stowlark::Interface().GetSystem<PlayerDataSystem>();
  p.Price(PlayerType::Coin).SetValue(600);
  // Only the Write step fails, as on a full disk. The old file must still hold 600 afterwards, so
  // new bytes may not go straight into it.
  engine::FileSystem::SetFaultHook([](engine::FileSystem::Step s) { return s == engine::FileSystem::Step::Write ? ENOSPC : 0; });
  p.Price(PlayerType::Coin).SetValue(700);  // fails, game goes on
  EXPECT_EQ(p.Value(PlayerType::Coin), 700);
  EXPECT_NE(ReadSavePlain("PlayerData").find("\"PlayerPrice\":600"), std::string::npos);
  engine::FileSystem::SetFaultHook(nullptr);
  // Changing another slot is enough to bring the lost 700 to disk, because a save writes the whole
  // list and not just the changed slot.
  p.Price(PlayerType::BackProp).SetValue(9);
  const auto saved = ReadSavePlain("PlayerData");
  EXPECT_NE(saved.find("\"PlayerPrice\":700"), std::string::npos);
  EXPECT_NE(saved.find("\"PlayerPrice\":9"), std::string::npos);
}
