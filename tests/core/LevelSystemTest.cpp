/*
 * Checks how a change of the CurrentLevel player slot drives the per-level flags and the
 * "LevelData" save. The tests set the slot through PlayerDataSystem and then look at LevelSystem's
 * bindable records, at the number of writes, or at the saved text. Tables and saves have to be in
 * place before the first Interface() call, because start-up is what reads them.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "CoreFixture.h"
#include "core/LevelSystem.h"
#include "core/PlayerDataSystem.h"

using stowlark::LevelSystem;
using stowlark::PlayerDataSystem;
using stowlark::PlayerType;

class LevelSystemTest : public CoreFixture {
 protected:
  void FiveLevels() {
    stowlark::Json rows = stowlark::Json::array();
    for (int i = 1; i <= 5; ++i) rows.push_back({{"LevelID", i}, {"LevelName", std::string("L").append(std::to_string(i))}});
    WriteTable("LevelConfig", rows.dump());
  }
};

TEST_F(LevelSystemTest, LeavingALevelMarksItClearedAndSavesOnce) {
  auto& arch = stowlark::Stowlark::Interface();
  auto& levels = arch.GetSystem<LevelSystem>();
  auto& players = arch.GetSystem<PlayerDataSystem>();
  players.Price(PlayerType::CurrentLevel).SetValue(3);
  ASSERT_TRUE(levels.LevelDataBindable.at(2)->LevelLocked.Value());
  // The step to level 3 has already written saves, so the count restarts here and covers only the
  // step from 3 to 4.
  writes_ = 0;
  players.Price(PlayerType::CurrentLevel).SetValue(4);
  // A true LevelLocked marks a cleared level: 3 has been left and is true, while 4 has just been
  // entered and is still false.
  EXPECT_TRUE(levels.LevelDataBindable.at(3)->LevelLocked.Value());
  EXPECT_FALSE(levels.LevelDataBindable.at(4)->LevelLocked.Value());
  // One for the player slot, one for "LevelData".
  EXPECT_EQ(writes_, 2);
  EXPECT_NE(ReadSavePlain("LevelData").find(R"({"LevelID":3,"LevelLocked":true})"), std::string::npos);
}

TEST_F(LevelSystemTest, ReturningToLevelOneChangesNoFlag) {
  auto& arch = stowlark::Stowlark::Interface();
  arch.GetSystem<PlayerDataSystem>().Price(PlayerType::CurrentLevel).SetValue(2);
  writes_ = 0;
  arch.GetSystem<PlayerDataSystem>().Price(PlayerType::CurrentLevel).SetValue(1);
  EXPECT_EQ(writes_, 1);  // the player slot only
}

TEST_F(LevelSystemTest, ShortSaveGetsNewRecordsWrittenAtTheNextLevelChange) {
  FiveLevels();
  // Three saved records against five table rows, so the load itself has to supply records 4 and 5.
  WriteSave("LevelData",
            R"([{"LevelID":1,"LevelLocked":true},{"LevelID":2,"LevelLocked":true},{"LevelID":3,"LevelLocked":false}])");
  auto& arch = stowlark::Stowlark::Interface();
  auto& levels = arch.GetSystem<LevelSystem>();
  EXPECT_EQ(levels.LevelCount(), 5);
  ASSERT_EQ(levels.LevelData.size(), 5u);
  EXPECT_FALSE(levels.LevelDataBindable.at(4)->LevelLocked.Value());
  EXPECT_FALSE(levels.LevelDataBindable.at(5)->LevelLocked.Value());
  EXPECT_EQ(ReadSavePlain("LevelData").find("\"LevelID\":4"), std::string::npos);  // not saved by the load
  // The slot jumps from the packaged start, level 1, straight to 4. The flag that turns true is
  // that of level 3, the one before the new level.
  arch.GetSystem<PlayerDataSystem>().Price(PlayerType::CurrentLevel).SetValue(4);
  const auto saved = ReadSavePlain("LevelData");
  EXPECT_NE(saved.find(R"({"LevelID":3,"LevelLocked":true})"), std::string::npos);
  EXPECT_NE(saved.find(R"({"LevelID":5,"LevelLocked":false})"), std::string::npos);
}

TEST_F(LevelSystemTest, DeletedLevelDataFallsBackToThePackagedTable) {
  auto& arch = stowlark::Stowlark::Interface();
  arch.GetSystem<PlayerDataSystem>().Price(PlayerType::CurrentLevel).SetValue(2);
  ASSERT_TRUE(SaveExists("LevelData"));
  // The step to level 2 had saved a flag for level 1. With the file gone, a false flag after the
  // restart shows that the old state was not carried over.
  std::filesystem::remove(data_dir_ / "LevelData.json");
  auto& levels = Restart().GetSystem<LevelSystem>();
  EXPECT_FALSE(levels.LevelDataBindable.at(1)->LevelLocked.Value());
}
