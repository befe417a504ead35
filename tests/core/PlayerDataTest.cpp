/*
 * Checks how player slots, code records and the new-player flag are loaded, repaired, changed and
 * saved. A test first writes the tables or saves it needs, then asks for PlayerDataSystem, which
 * starts the architecture and loads them. It then changes values through the bindables and
 * compares the values in memory, the write count and the text on disk. Restart() is used where a
 * value has to come back from storage.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "core/LevelSystem.h"
#include "core/PlayerDataSystem.h"

using stowlark::PlayerDataSystem;
using stowlark::PlayerType;

class PlayerDataTest : public CoreFixture {
 protected:
  // The first call in a test starts the architecture, so files written after it are not seen by
  // that load.
  PlayerDataSystem& Players() { return stowlark::Stowlark::Interface().GetSystem<PlayerDataSystem>(); }
};

TEST_F(PlayerDataTest, NewPlayerStartsFromThePackagedTable) {
  auto& p = Players();
  EXPECT_EQ(p.PlayerDataBindable.size(), 11u);
  EXPECT_EQ(p.Value(PlayerType::Coin), 500);
  EXPECT_EQ(p.Value(PlayerType::CurrentLevel), 1);
  EXPECT_EQ(p.Value(PlayerType::CurrentSmallLevel), 1);
  EXPECT_TRUE(p.IsNewPlayer.Value());
}

TEST_F(PlayerDataTest, StreakRaisesMaxStreakWithTwoWritesAndLoweringLeavesIt) {
  auto& p = Players();
  p.Price(PlayerType::CurrentStreak).SetValue(4);
  ASSERT_EQ(p.Value(PlayerType::MaxStreak), 4);
  // Both streak slots stand at 4 by now, so the step to 5 is a new maximum and each of the two
  // slots causes one write.
  writes_ = 0;
  p.Price(PlayerType::CurrentStreak).SetValue(5);
  EXPECT_EQ(p.Value(PlayerType::MaxStreak), 5);
  EXPECT_EQ(writes_, 2);
  // The maximum only follows upwards: dropping the streak to 0 leaves it at 5.
  p.Price(PlayerType::CurrentStreak).SetValue(0);
  EXPECT_EQ(p.Value(PlayerType::MaxStreak), 5);
}

TEST_F(PlayerDataTest, SettingASlotToItsValueWritesNothing) {
  auto& p = Players();
  writes_ = 0;
  // Setting an equal value counts as no change, so no save is triggered; adding 10 in the next
  // step gives exactly one.
  p.Price(PlayerType::Coin).SetValue(p.Value(PlayerType::Coin));
  EXPECT_EQ(writes_, 0);
  p.Price(PlayerType::Coin).SetValue(p.Value(PlayerType::Coin) + 10);
  EXPECT_EQ(writes_, 1);
}

TEST_F(PlayerDataTest, SlotChangesSurviveARestart) {
  Players().Price(PlayerType::Coin).SetValue(777);
  Players().Price(PlayerType::Decoration).SetValue(12);
  auto& again = Restart().GetSystem<PlayerDataSystem>();
  EXPECT_EQ(again.Value(PlayerType::Coin), 777);
  EXPECT_EQ(again.Value(PlayerType::Decoration), 12);
  EXPECT_NE(ReadSavePlain("PlayerData").find("\"PlayerPrice\":777"), std::string::npos);
}

TEST_F(PlayerDataTest, CodeRecordsAreFilledUpAndSavedOnce) {
  WriteTable("SDKConfig",
             R"([{"SDKID":0,"SDKString":"A","SDKAward":1},{"SDKID":1,"SDKString":"B","SDKAward":2},)"
             R"({"SDKID":2,"SDKString":"C","SDKAward":3}])");
  // An empty list against three code rows: the load has to create three records, yet it writes the
  // file once and not once per record.
  WriteTable("SDKData", "[]");
  writes_ = 0;
  auto& p = Players();
  EXPECT_EQ(writes_, 1);
  ASSERT_EQ(p.SDKDataBindable.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p.SDKData[i].SDKID, i);
    EXPECT_FALSE(p.SDKDataBindable[i]->SDKState.Value());
  }
  EXPECT_EQ(p.SDKConfigString, (std::vector<std::string>{"A", "B", "C"}));
  // Each twin is live: redeeming code 1 rewrites the file at once.
  writes_ = 0;
  p.SDKDataBindable[1]->SDKState.SetValue(true);
  EXPECT_EQ(writes_, 1);
  EXPECT_TRUE(p.SDKData[1].SDKState);
  EXPECT_NE(ReadSavePlain("SDKData").find(R"({"SDKID":1,"SDKState":true})"), std::string::npos);
}

TEST_F(PlayerDataTest, NewPlayerFlagIsStoredAsAPreference) {
  Players().IsNewPlayer.SetValue(false);
  EXPECT_FALSE(Restart().GetSystem<PlayerDataSystem>().IsNewPlayer.Value());
}

TEST_F(PlayerDataTest, SaveMissingASlotTakesItFromThePackagedTable) {
  // Only the Coin slot is saved. It keeps its 42, and the other ten slots, such as BackProp with
  // 3, are filled in from the packaged table.
  WriteSave("PlayerData", R"([{"PlayerDataType":3,"DataName":"c","PlayerPrice":42}])");
  auto& p = Players();
  EXPECT_EQ(p.Value(PlayerType::Coin), 42);
  EXPECT_EQ(p.Value(PlayerType::BackProp), 3);
  EXPECT_EQ(p.PlayerDataBindable.size(), 11u);
}

TEST_F(PlayerDataTest, ASaveHoldingASlotTwiceKeepsTheFirst) {
  // The first entry, 42, wins over the later 7, and the repeat is dropped, so the list still has
  // 11 records.
  WriteSave("PlayerData", R"([{"PlayerDataType":3,"DataName":"c","PlayerPrice":42},)"
                          R"({"PlayerDataType":3,"DataName":"c","PlayerPrice":7}])");
  auto& p = Players();
  EXPECT_EQ(p.Value(PlayerType::Coin), 42);
  EXPECT_EQ(p.PlayerData.size(), 11u);
}

TEST_F(PlayerDataTest, BrokenPackagedTablesStopStartUpNamingTheTable) {
  // The tables fail in different ways: cut-off JSON, slots left out, text where a number belongs,
  // an object in place of a list, no rows at all, and level ids that do not start at 1.
  const struct {
    const char* table;
    const char* text;
  } cases[] = {
      {"PlayerData", "[{\"PlayerDataType\":0"},
      {"PlayerData", R"([{"PlayerDataType":0,"DataName":"a","PlayerPrice":1}])"},
      {"PlayerData", R"([{"PlayerDataType":"zero"}])"},
      {"SDKConfig", "{}"},
      {"LevelConfig", "[]"},
      {"LevelConfig", R"([{"LevelID":2}])"},
  };
  for (auto& c : cases) {
    // Each case runs the fixture's set-up and tear-down itself, so that a broken table does not
    // stay behind and stop the start-up of the next case under the wrong name.
    SetUp();
    WriteTable(c.table, c.text);
    try {
      stowlark::Stowlark::Interface();
      ADD_FAILURE() << "no error for " << c.table << " " << c.text;
    } catch (const stowlark::TableError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.table + "\""), std::string::npos) << e.what();
    }
    // A start-up that throws must not leave a half-built architecture behind.
    EXPECT_FALSE(stowlark::Stowlark::Exists());
    TearDown();
  }
}

TEST_F(PlayerDataTest, AddStopsAtTheCapAndAtZeroAndTellsWhatItAdded) {
  constexpr int cap = PlayerDataSystem::kPurseCap;
  // Add returns what it really added, not what was asked for: 100 onto cap - 10 gives 10, and -10
  // onto 5 gives -5 and leaves 0.
  const struct {
    int start, amount, added, after;
  } cases[] = {
      {500, 100, 100, 600},       {cap - 10, 100, 10, cap}, {cap, 1, 0, cap},
      {cap, 2'000'000'000, 0, cap}, {0, 0, 0, 0},            {30, -10, -10, 20},
      {5, -10, -5, 0},            {0, -1, 0, 0},
  };
  for (const auto& c : cases) {
    auto& p = Players();
    p.Price(PlayerType::Coin).SetValue(c.start);
    EXPECT_EQ(p.Add(PlayerType::Coin, c.amount), c.added) << c.start << " + " << c.amount;
    EXPECT_EQ(p.Value(PlayerType::Coin), c.after) << c.start << " + " << c.amount;
  }
}

TEST_F(PlayerDataTest, ASavedCountAboveTheCapLoadsAtTheCapSoAnAddCannotOverflow) {
  // 2147483600 + 500 would pass the largest 32-bit int, 2147483647. The load lowers the count to
  // the cap first, so the Add below finds no room and returns 0.
  WriteSave("PlayerData", R"([{"PlayerDataType":3,"DataName":"c","PlayerPrice":2147483600},)"
                          R"({"PlayerDataType":10,"DataName":"d","PlayerPrice":2147483647}])");
  auto& p = Players();
  EXPECT_EQ(p.Value(PlayerType::Coin), PlayerDataSystem::kPurseCap);
  EXPECT_EQ(p.Value(PlayerType::Decoration), PlayerDataSystem::kPurseCap);
  EXPECT_EQ(p.Add(PlayerType::Coin, 500), 0);
  EXPECT_EQ(Restart().GetSystem<PlayerDataSystem>().Value(PlayerType::Coin), PlayerDataSystem::kPurseCap);
}
