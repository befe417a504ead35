// The range checks of loaded saves, at the edges of every range they hold:
// first, last, one past, negative, repeated.
#include <gtest/gtest.h>

#include <climits>

#include "core/PlayerDataSystem.h"
#include "core/SaveChecks.h"
#include "engine/platform/Log.h"

namespace {

using stowlark::PlayerData;
using stowlark::PlayerType;

// The level count handed to the check, which makes 10 the last valid level and 11 the first one
// past it.
constexpr int kLevels = 10;
constexpr int kCap = stowlark::PlayerDataSystem::kPurseCap;

// Builds one record per slot type in type order, so that a record's index equals its type number.
// The casts below and Get() rely on this; slots not named by a parameter hold 0.
std::vector<PlayerData> Slots(int level, int small, int coins = 500) {
  std::vector<PlayerData> slots;
  for (int t = 0; t < stowlark::kPlayerTypeCount; ++t) slots.push_back({t, "", 0});
  slots[static_cast<int>(PlayerType::CurrentLevel)].PlayerPrice = level;
  slots[static_cast<int>(PlayerType::CurrentSmallLevel)].PlayerPrice = small;
  slots[static_cast<int>(PlayerType::Coin)].PlayerPrice = coins;
  return slots;
}

// Looks up by position, not by PlayerDataType, so it is right only while the list stays complete
// and in type order.
int Get(const std::vector<PlayerData>& slots, PlayerType type) { return slots[static_cast<int>(type)].PlayerPrice; }

class SaveChecks : public ::testing::Test {
 protected:
  // The cases provoke log lines on purpose, so the echo is off during a test and goes back on
  // afterwards for the other tests of the process.
  void SetUp() override { engine::Log::SetEcho(false); }
  void TearDown() override { engine::Log::SetEcho(true); }
};

TEST_F(SaveChecks, PositionsAndCountsAtTheEdgesOfTheirRanges) {
  // The packaged start: level 1, small level 1.
  const auto packaged = Slots(1, 1);
  // A bad level sends both positions back to the packaged start: level 11 with small level 7
  // becomes 1 and 1. A bad small level is only moved to the nearest end of 1 to 10 and the level
  // stays, so 3 with 11 becomes 3 with 10. Coins are held between 0 and the cap in the same way.
  const struct {
    const char* what;
    int level, small, coins;
    int wantLevel, wantSmall, wantCoins;
  } cases[] = {
      {"the first level and small level", 1, 1, 500, 1, 1, 500},
      {"the last level", kLevels, 4, 500, kLevels, 4, 500},
      {"one past the last level: back to the start, small level too", kLevels + 1, 7, 500, 1, 1, 500},
      {"level 0", 0, 7, 500, 1, 1, 500},
      {"a negative level", -3, 7, 500, 1, 1, 500},
      {"small level 10 (the last)", 3, 10, 500, 3, 10, 500},
      {"small level 11 (one past)", 3, 11, 500, 3, 10, 500},
      {"small level 0", 3, 0, 500, 3, 1, 500},
      {"a negative small level", 3, -1, 500, 3, 1, 500},
      {"no coins", 2, 2, 0, 2, 2, 0},
      {"negative coins", 2, 2, -1, 2, 2, 0},
      {"coins at the cap", 2, 2, kCap, 2, 2, kCap},
      {"coins one past the cap", 2, 2, kCap + 1, 2, 2, kCap},
      {"coins at INT_MAX", 2, 2, INT_MAX, 2, 2, kCap},
  };
  for (const auto& c : cases) {
    auto slots = Slots(c.level, c.small, c.coins);
    std::string logged;
    engine::Log::SetSink([&](engine::Log::Level, std::string_view line) { logged += std::string(line) + "\n"; });
    stowlark::CheckPlayerData(slots, packaged, kLevels);
    // The sink holds a reference to this round's string, so it has to be removed before the string
    // goes out of scope.
    engine::Log::SetSink(nullptr);
    // A value in range is kept without a word; one out of range is named.
    const bool inRange = c.level == c.wantLevel && c.small == c.wantSmall && c.coins == c.wantCoins;
    // Tests both directions: a value in range must log nothing, and a corrected one must log
    // something.
    EXPECT_EQ(logged.empty(), inRange) << c.what << ": " << logged;
    EXPECT_EQ(Get(slots, PlayerType::CurrentLevel), c.wantLevel) << c.what;
    EXPECT_EQ(Get(slots, PlayerType::CurrentSmallLevel), c.wantSmall) << c.what;
    EXPECT_EQ(Get(slots, PlayerType::Coin), c.wantCoins) << c.what;
  }
}

TEST_F(SaveChecks, RedeemedFlagsAtTheEdgesOfTheCodeRows) {
  using Flags = std::vector<stowlark::SDKData>;
  // The check is expected to leave one record per row in row order. The changed result is true for
  // any difference from the saved list, even for a mere reordering, and false only when the list
  // was already right.
  const struct {
    const char* what;
    Flags saved;
    std::vector<bool> want;  // per code row, in row order
    bool changed;
  } cases[] = {
      {"one flag per row", {{0, true}, {1, false}, {2, true}}, {true, false, true}, false},
      {"the last row only", {{2, true}}, {false, false, true}, true},
      {"one past the last row, not redeemed", {{0, true}, {1, false}, {2, false}, {3, false}}, {true, false, false}, true},
      {"a negative id", {{-1, true}, {0, false}}, {false, false, false}, true},
      {"a repeated id: the first entry holds", {{1, true}, {1, false}}, {false, true, false}, true},
      {"a repeat that would free a used code", {{0, true}, {1, false}, {2, false}, {0, false}}, {true, false, false}, true},
      {"out of order", {{2, true}, {0, true}, {1, false}}, {true, false, true}, true},
      {"none", {}, {false, false, false}, true},
  };
  for (const auto& c : cases) {
    Flags flags = c.saved;
    EXPECT_EQ(stowlark::CheckSDKData(flags, 3), c.changed) << c.what;
    // Stops the test here if the size is wrong, because the loop below indexes three records.
    ASSERT_EQ(flags.size(), 3u) << c.what;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(flags[i].SDKID, i) << c.what;
      EXPECT_EQ(flags[i].SDKState, c.want[i]) << c.what << ", row " << i;
    }
  }
}

// A code redeemed beyond the rows (its row dropped from the table) stays
// redeemed after the row comes back.
TEST_F(SaveChecks, ARedeemedCodeWhoseRowWasDroppedStaysRedeemed) {
  // With two rows, ids 2 and 3 both lie beyond the table. Id 2 is redeemed and kept, id 3 is not
  // and is dropped, and the rest is sorted, so index 2 holds id 2.
  std::vector<stowlark::SDKData> flags = {{0, false}, {2, true}, {1, false}, {3, false}};
  EXPECT_TRUE(stowlark::CheckSDKData(flags, 2));
  ASSERT_EQ(flags.size(), 3u);
  EXPECT_EQ(flags[2].SDKID, 2);
  EXPECT_TRUE(flags[2].SDKState);
  // A second check of its own result reports no change, so the kept extra record does not count as
  // a difference each time.
  EXPECT_FALSE(stowlark::CheckSDKData(flags, 2)) << "kept as it is";
  EXPECT_FALSE(stowlark::CheckSDKData(flags, 3)) << "the row is back, redeemed";
  ASSERT_EQ(flags.size(), 3u);
  EXPECT_TRUE(flags[2].SDKState);
}

}  // namespace
