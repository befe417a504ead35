// The play screen through the real binary: the opening fill, moves and
// cancels, packing with its sounds and combo badge, a waiting box opened
// by a tap, the shuffle and undo of a move, a packing, a generation and a
// shuffle. Seeded, so every run plays the same game.
#include <gtest/gtest.h>

#include "play_session.h"

namespace playe2e {
namespace {

class PlayBoardE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(s_.Started());
    d_.board = s_.OpenPlayScreen();
    ASSERT_TRUE(d_.board.is_object()) << "no dump";
  }
  void TearDown() override { EXPECT_EQ(d_.viewFaults, std::vector<std::string>{}); }
  Json Tap(const std::string& path, double waitSec = 0.25) { return d_.Tap(path, waitSec); }
  Json TapBox(int b, double waitSec = 0.25) { return d_.TapBox(b, waitSec); }
  int Count(int b) const { return d_.Count(b); }
  int Top(int b) const { return d_.Top(b); }
  std::vector<std::string> Undo() const { return d_.board["board"]["undo"].get<std::vector<std::string>>(); }
  std::vector<int> OpenBoxes() const { return d_.OpenBoxes(); }
  void FillToTen(int t, const std::vector<int>& keep) { ASSERT_TRUE(d_.FillToTen(t, keep)); }
  void ExpectViewsMatch() {
    for (int b = 0; b < BoxCount(d_.board); ++b) EXPECT_EQ(ShownTiles(s_, b), Count(b)) << "box " << b;
    EXPECT_EQ(ViewMismatch(d_.board), "");
  }

  PlaySession s_;
  PlayDriver d_{s_};
  Json& board_ = d_.board;
};

TEST_F(PlayBoardE2E, OpeningFillThenAMoveACancelAndItsUndo) {
  EXPECT_TRUE(Played(board_, "GeneratorSound"));
  EXPECT_TRUE(Undo().empty());
  EXPECT_EQ(s_.Node("**/backProp")["interactable"], false) << "nothing to undo yet";
  for (int b : OpenBoxes()) EXPECT_GT(Count(b), 0) << b;
  ExpectViewsMatch();

  // The same box twice cancels: nothing is recorded.
  TapBox(0);
  EXPECT_EQ(board_["playScreen"]["selectedBox"], 0);
  TapBox(0, 0.3);
  EXPECT_EQ(board_["playScreen"]["selectedBox"], -1);
  EXPECT_TRUE(Undo().empty());
  EXPECT_EQ(Sounds(board_), std::vector<std::string>{"itemSelect"});  // since the last dump

  const Json before = board_;
  const int c0 = Count(0), c1 = Count(1);
  ASSERT_EQ(Top(0), Top(1));  // the first small level draws one kind only
  TapBox(1);
  TapBox(0, 1.0);
  EXPECT_EQ(Undo(), std::vector<std::string>{"Move"});
  EXPECT_EQ(s_.Node("**/backProp")["interactable"], true);
  EXPECT_EQ(Count(0), std::min(10, c0 + c1));
  EXPECT_EQ(Count(1), c1 - (Count(0) - c0));
  EXPECT_TRUE(Played(board_, "itemMove"));
  ExpectViewsMatch();

  Tap("**/backProp", 1.0);
  EXPECT_EQ(board_["board"]["boxes"], before["board"]["boxes"]);
  EXPECT_EQ(board_["player"]["BackProp"], 2);
  ExpectViewsMatch();
}

TEST_F(PlayBoardE2E, PackingSoundsTheComboOpensAWaitingBoxAndUndoCloses) {
  FillToTen(0, {});
  EXPECT_EQ(board_["board"]["canLevelUp"], Json::array({0}));
  // A run onto the full box is cancelled: nothing moves, nothing is recorded.
  const size_t steps = board_["board"]["undo"].size();
  int donor = -1;
  for (int b : OpenBoxes())
    if (b != 0 && Count(b) > 0) donor = b;
  ASSERT_GE(donor, 0);
  const int donorCount = Count(donor);
  TapBox(donor);
  TapBox(0, 0.3);
  EXPECT_EQ(board_["playScreen"]["selectedBox"], -1);
  EXPECT_EQ(board_["board"]["undo"].size(), steps);
  EXPECT_EQ(Count(donor), donorCount);
  EXPECT_EQ(Count(0), 10);
  EXPECT_EQ(s_.Node("**/btnStorageBag")["interactable"], true);
  Tap("**/btnStorageBag", 0.2);
  EXPECT_TRUE(Played(board_, "doneSound1"));
  EXPECT_EQ(board_["playScreen"]["comboCount"], 1);
  EXPECT_EQ(s_.Node("**/Combo")["active"], true);
  EXPECT_EQ(s_.Node("**/ComboText")["text"], "1");
  EXPECT_EQ(s_.Node("**/btnStorageBag")["interactable"], false);
  s_.Send("wait 0.5");
  board_ = s_.Dump();
  EXPECT_EQ(Kinds(board_, 0).size(), 2u);
  EXPECT_EQ(board_["board"]["undo"].back(), "Compound");
  ExpectViewsMatch();

  // The first target earned a box: it waits for a tap.
  int waiting = -1;
  for (int b = 0; b < BoxCount(board_); ++b)
    if (State(board_, b) == "ToUnLocked") waiting = b;
  ASSERT_GE(waiting, 0);
  EXPECT_EQ(s_.Node("**/storageBox" + std::to_string(waiting) + "/storageBoxTobeUnlocked")["active"], true);
  TapBox(waiting, 0.5);
  EXPECT_EQ(State(board_, waiting), "Unlocked");

  // Undo of the packing gives the ten tiles back and closes the box again.
  Tap("**/backProp", 1.0);
  EXPECT_EQ(Count(0), 10);
  EXPECT_EQ(State(board_, waiting), "Locked");
  ExpectViewsMatch();
}

TEST_F(PlayBoardE2E, TwoBoxesPackedAtOncePlayGoodAndAGenerationAndAShuffleUndo) {
  FillToTen(0, {});
  FillToTen(1, {0});
  Tap("**/btnStorageBag", 0.2);
  EXPECT_TRUE(Played(board_, "doneSound2"));
  EXPECT_TRUE(Played(board_, "goodSound"));
  EXPECT_EQ(s_.Node("**/compoundImage")["sprite"], "Good");
  EXPECT_EQ(board_["playScreen"]["comboCount"], 2);
  s_.Send("wait 1");

  // A generation and its undo: the new tiles fly back into the bag.
  Tap("**/btnLaundryBag", 1.0);
  const Json beforeGeneration = board_;
  Tap("**/btnLaundryBag", 1.0);
  ASSERT_EQ(board_["board"]["undo"].back(), "Generate");
  Tap("**/backProp", 1.0);
  EXPECT_EQ(board_["board"]["boxes"], beforeGeneration["board"]["boxes"]);
  ExpectViewsMatch();

  // A shuffle, then its undo.
  const Json beforeShuffle = board_;
  Tap("**/resetProp", 1.0);
  EXPECT_EQ(board_["board"]["lastClick"], "Sort");
  EXPECT_EQ(board_["player"]["RefreshProp"], 2);
  EXPECT_EQ(s_.Node("**/resetProp")["interactable"], false);
  ExpectViewsMatch();
  Tap("**/backProp", 1.5);
  EXPECT_EQ(board_["board"]["boxes"], beforeShuffle["board"]["boxes"]);
  ExpectViewsMatch();
}

}  // namespace
}  // namespace playe2e
