// A dead board through the real binary: game over, then the reset
// confirmation keeping the streak for 200 coins, and later losing it.
#include <gtest/gtest.h>

#include "levelend_player.h"

namespace levelende2e {
namespace {

// Presses the generator (and packs, and opens waiting boxes) without ever
// moving a tile, until the board is stuck.
Json PlayUntilStuck(PlaySession& s, GreedyPlayer& player) {
  // Takes one action per step and dumps again before choosing the next. If 200 steps pass without
  // a game over, the caller gets a last dump with the panel hidden, so callers must check
  // gameOverShown themselves.
  for (int step = 0; step < 200; ++step) {
    Json state = s.Dump();
    if (state["levelEnd"]["gameOverShown"] == true) return state;
    const auto& boxes = state["board"]["boxes"];
    bool acted = false;
    if (!state["board"]["canLevelUp"].empty()) {
      player.Tap("**/btnStorageBag", 1.0);
      acted = true;
    }
    // The !acted condition skips this loop after a pack and also ends it after the first waiting
    // box, because any tap makes the dumped board out of date.
    for (size_t b = 0; !acted && b < boxes.size(); ++b) {
      if (boxes[b]["state"] != "ToUnLocked") continue;
      player.Tap("**/storageBox" + std::to_string(b), 0.5);
      acted = true;
    }
    if (!acted) player.Tap("**/btnLaundryBag", 0.6);
  }
  return s.Dump();
}

// A level is won first so that the streak is 1; with a streak of 0, keeping and losing it would
// look the same.
TEST(LevelEndResetE2E, ADeadBoardEndsInGameOverAndTheResetKeepsOrLosesTheStreak) {
  PlaySession s(5);
  ASSERT_TRUE(s.Started());
  s.OpenPlayScreen();
  GreedyPlayer player(s);
  Json state;
  ASSERT_TRUE(player.PlayToWin(state));
  s.Send("tap **/btnNextStage");
  s.Send("wait 1.5");

  // Small level 1-2 with a streak of 1.
  state = PlayUntilStuck(s, player);
  ASSERT_EQ(state["levelEnd"]["gameOverShown"], true) << "the board never got stuck";
  ASSERT_EQ(state["player"]["CurrentStreak"], 1);
  const int coins = state["player"]["Coin"];
  // Keeping the streak costs 200, so with fewer coins the checks on that button would prove
  // nothing.
  ASSERT_GE(coins, 200);
  const int small = state["player"]["CurrentSmallLevel"];

  s.Send("tap **/btnGameOverReset");
  Json confirm = s.Dump();
  EXPECT_EQ(confirm["levelEnd"]["resetShown"], true);
  // The label shows the price, then the coins held: with 350 coins it reads 200/350.
  EXPECT_EQ(s.Node("**/coinNumberText")["text"], "200/" + std::to_string(coins));
  EXPECT_EQ(s.Node("**/currentStreakNumber")["text"], "1");
  EXPECT_EQ(s.Node("**/btnKeepStreak")["interactable"], true);

  s.Send("tap **/btnKeepStreak");
  s.Send("wait 1.5");
  Json kept = s.Dump();
  EXPECT_EQ(kept["player"]["Coin"], coins - 200);
  EXPECT_EQ(kept["player"]["CurrentStreak"], 1);
  EXPECT_EQ(kept["player"]["CurrentSmallLevel"], small);
  EXPECT_EQ(kept["levelEnd"]["gameOverShown"], false);
  EXPECT_EQ(kept["levelEnd"]["resetShown"], false);
  EXPECT_TRUE(kept["board"]["undo"].empty()) << "a new board";
  int tiles = 0;
  for (const auto& box : kept["board"]["boxes"]) tiles += static_cast<int>(box["items"].size());
  EXPECT_GT(tiles, 0);

  // The second dead board starts from the kept streak of 1, so a 0 afterwards can come only from
  // the plain reset.
  state = PlayUntilStuck(s, player);
  ASSERT_EQ(state["levelEnd"]["gameOverShown"], true);
  s.Send("tap **/btnGameOverReset");
  s.Send("tap **/btnReset");
  s.Send("wait 1.5");
  Json reset = s.Dump();
  EXPECT_EQ(reset["player"]["CurrentStreak"], 0) << "the streak is lost";
  // Still counted from the coins before the first reset. Starting from 500, the kept streak leaves
  // 300, and this reset must leave 300 as well.
  EXPECT_EQ(reset["player"]["Coin"], coins - 200) << "no coins taken";
  EXPECT_EQ(reset["player"]["CurrentSmallLevel"], small);
  EXPECT_EQ(reset["levelEnd"]["gameOverShown"], false);
}

}  // namespace
}  // namespace levelende2e
