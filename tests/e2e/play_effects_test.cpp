// Special effects and the hint on the play screen through the real binary,
// each on a first small level whose row the test gives the effect: prop
// bans greying the buttons, the bad cat's claws swapping two tiles and its
// undo, stumbling blocks dropped face down and turned up, and a hint.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "play_session.h"

namespace playe2e {
namespace {

TableEdit Row(const std::string& effects, int currentMax = 1, int cueSeconds = 0) {
  return [=](const std::string& table, Json& doc) {
    EditFirstRow(table, doc, "SpecialEffects", effects);
    EditFirstRow(table, doc, "CurrentMaxNumber", currentMax);
    EditSlot(table, doc, 2, cueSeconds);  // CueCard: seconds of free hints
  };
}

TEST(PlayEffectsE2E, ABanGreysTheBannedPropButtons) {
  PlaySession s(3, Row("PropBan=AllProps"));
  ASSERT_TRUE(s.Started());
  PlayDriver d(s);
  d.board = s.OpenPlayScreen();
  for (const char* prop : {"backProp", "resetProp"}) {
    const std::string p = prop;
    EXPECT_EQ(s.Node("**/" + p)["interactable"], false) << p;
    EXPECT_EQ(s.Node("**/" + p + "BandIMG")["active"], true) << p;
    EXPECT_EQ(s.Node("**/" + p + "NumberBottom")["active"], false) << p;
  }
  EXPECT_EQ(s.Node("**/cueProp")["interactable"], true);  // the hint is never banned
  d.TapBox(1);
  d.TapBox(0, 1.0);
  d.Tap("**/backProp", 0.5);
  EXPECT_EQ(d.board["player"]["BackProp"], 3);
  EXPECT_EQ(d.board["board"]["undo"].size(), 1u);
}

TEST(PlayEffectsE2E, TheCatsClawSwapsTwoTilesAndTheUndoSwapsThemBack) {
  // The cat every generation (the opening fill counts), two kinds in play.
  PlaySession s(3, Row("BadDog=1", 3));
  ASSERT_TRUE(s.Started());
  PlayDriver d(s);
  s.Send("wait 1");
  s.Send("tap **/btnStartPanelStart");
  s.Send("wait 1");
  s.Send("tap **/btnStart");
  const Json before = d.Wait(0.1);  // the fill is on the board; the cat comes 0.2 s after it
  d.Wait(0.6);
  EXPECT_TRUE(Played(d.board, "MeowSound"));
  EXPECT_EQ(d.board["playScreen"]["catRunning"], true);
  const bool carrying = s.Node("**/BadCatClawLeft/itemCarried")["active"] == true ||
                        s.Node("**/BadCatClawRight/itemCarried")["active"] == true;
  EXPECT_TRUE(carrying);
  EXPECT_EQ(s.Node("**/btnLaundryBag")["interactable"], false);
  d.Wait(1.6);
  EXPECT_EQ(d.board["playScreen"]["catRunning"], false);
  EXPECT_EQ(d.board["board"]["undo"], Json::array({"BadCat"}));
  EXPECT_EQ(s.Node("**/btnLaundryBag")["interactable"], true);

  // Exactly two tiles of different kinds traded places.
  std::vector<std::pair<int, int>> changed;
  for (int b = 0; b < BoxCount(before); ++b) {
    const auto was = Kinds(before, b), now = Kinds(d.board, b);
    ASSERT_EQ(was.size(), now.size());
    for (size_t i = 0; i < was.size(); ++i)
      if (was[i] != now[i]) changed.emplace_back(b, static_cast<int>(i));
  }
  ASSERT_EQ(changed.size(), 2u);
  const auto [b1, i1] = changed[0];
  const auto [b2, i2] = changed[1];
  EXPECT_NE(b1, b2);
  EXPECT_EQ(Kinds(before, b1)[i1], Kinds(d.board, b2)[i2]);
  EXPECT_EQ(Kinds(before, b2)[i2], Kinds(d.board, b1)[i1]);
  for (int b = 0; b < BoxCount(d.board); ++b) EXPECT_EQ(ShownTiles(s, b), d.Count(b)) << "box " << b;
  EXPECT_EQ(ViewMismatch(d.board), "");

  d.Tap("**/backProp", 1.0);
  EXPECT_EQ(d.board["board"]["boxes"], before["board"]["boxes"]);
  for (int b = 0; b < BoxCount(d.board); ++b) EXPECT_EQ(ShownTiles(s, b), d.Count(b)) << "box " << b;
  EXPECT_EQ(ViewMismatch(d.board), "");
}

TEST(PlayEffectsE2E, StumblingBlocksDropFaceDownOnceABoxWasOpenedAndTurnUpWhenUncovered) {
  PlaySession s(3, Row("StumblingBlock=0.0"));
  ASSERT_TRUE(s.Started());
  PlayDriver d(s);
  d.board = s.OpenPlayScreen();
  ASSERT_TRUE(d.FillToTen(0));
  for (int b = 0; b < BoxCount(d.board); ++b)
    for (bool faceDown : FaceDown(d.board, b)) EXPECT_FALSE(faceDown) << "none before a box is opened";
  d.Tap("**/btnStorageBag", 1.0);
  const int waiting = d.FirstIn("ToUnLocked");
  ASSERT_GE(waiting, 0);
  d.TapBox(waiting, 0.5);
  d.Tap("**/btnLaundryBag", 1.0);

  // Every batch of two or more drops face down but for its top tile.
  int source = -1;
  for (int b : d.OpenBoxes()) {
    const auto down = FaceDown(d.board, b);
    if (down.size() >= 2 && down[down.size() - 2] && !down.back()) source = b;
  }
  ASSERT_GE(source, 0);
  const int below = d.Count(source) - 2;
  const std::string tile = "**/storageItemsGenerator/items" + std::to_string(source) + "/[" + std::to_string(below) + "]";
  EXPECT_EQ(s.Node(tile + "/itemNumber")["active"], false);
  EXPECT_EQ(s.Node(tile + "/itemImage")["sprite"], "barrier_1");

  // Move the face-up top away: the face-down tiles now on top turn up.
  int target = -1;
  for (int b : d.OpenBoxes())
    if (b != source && d.Count(b) < 10 && (d.Count(b) == 0 || d.Top(b) == d.Top(source))) target = b;
  ASSERT_GE(target, 0);
  d.TapBox(source);
  d.TapBox(target, 1.0);
  EXPECT_FALSE(FaceDown(d.board, source).back());
  EXPECT_EQ(s.Node(tile + "/itemNumber")["active"], true);
  EXPECT_NE(s.Node(tile + "/itemImage")["sprite"], "barrier_1");
}

TEST(PlayEffectsE2E, AHintHoldsTheHintButtonUntilTheNextSelection) {
  PlaySession s(3, Row("", 1, 3600));
  ASSERT_TRUE(s.Started());
  PlayDriver d(s);
  d.board = s.OpenPlayScreen();
  d.Tap("**/cueProp", 0.5);
  EXPECT_EQ(s.Node("**/cueProp")["interactable"], false);  // a pair pulses
  d.TapBox(0, 0.3);
  EXPECT_EQ(s.Node("**/cueProp")["interactable"], true);
}

TEST(PlayEffectsE2E, WithNoMatchingPairTheHintSlidesItsTipAcrossTheScreen) {
  // Three kinds in play; seed 2 opens with three different top kinds.
  PlaySession s(2, Row("", 3, 3600));
  ASSERT_TRUE(s.Started());
  PlayDriver d(s);
  d.board = s.OpenPlayScreen();
  std::vector<int> tops;
  for (int b : d.OpenBoxes()) tops.push_back(d.Top(b));
  std::sort(tops.begin(), tops.end());
  ASSERT_TRUE(std::adjacent_find(tops.begin(), tops.end()) == tops.end()) << "the opening board has a pair";
  d.Tap("**/cueProp", 0.5);
  const Json tip = s.Node("**/tipsText(Clone)");
  ASSERT_TRUE(tip.is_object());
  EXPECT_EQ(tip["active"], true);
  const double centreY = tip["rect"]["y"].get<double>() + tip["rect"]["h"].get<double>() / 2;
  EXPECT_NEAR(centreY, 780.0, 2.0);  // held at the middle of the screen
  EXPECT_EQ(s.Node("**/cueProp")["interactable"], true);
}

TEST(PlayEffectsE2E, MovesWhileTheClawRunsLoseNoTileAndTheDoneListFollowsEverySwap) {
  // The cat every generation; after each generation a legal move is tapped
  // while the claw runs (it swaps at 0.6 s and 1.0 s after the press).
  const double timings[][2] = {{0.55, 0.75}, {0.65, 1.05}, {0.3, 0.95}, {0.45, 0.62}};
  for (int seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    PlaySession s(seed, Row("BadDog=1", 3));
    ASSERT_TRUE(s.Started());
    PlayDriver d(s);
    d.board = s.OpenPlayScreen();
    d.Wait(2.0);  // the opening fill's claw run
    for (int round = 0; round < 12 && d.board["playScreen"]["gameOverShown"] == false; ++round) {
      const double* t = timings[(seed + round) % 4];
      s.Send("tap **/btnLaundryBag");
      const Json before = d.Wait(0.1);
      std::vector<std::pair<int, int>> moves;
      for (int a : d.OpenBoxes())
        for (int b : d.OpenBoxes())
          if (a != b && d.Count(a) > 0 && !FaceDown(before, a).back() && d.Count(b) < 10 &&
              (d.Count(b) == 0 || d.Top(b) == d.Top(a)))
            moves.emplace_back(a, b);
      if (moves.empty()) continue;
      const auto [from, to] = moves[(seed * 7 + round) % moves.size()];
      s.Send("wait " + std::to_string(t[0] - 0.1));
      s.Send("tap **/storageBox" + std::to_string(from));
      s.Send("wait " + std::to_string(t[1] - t[0]));
      s.Send("tap **/storageBox" + std::to_string(to));
      d.Wait(2.2 - t[1]);
      SCOPED_TRACE("round " + std::to_string(round));
      ASSERT_EQ(d.board["playScreen"]["catRunning"], false);
      std::map<int, int> was, now;
      for (int b = 0; b < BoxCount(before); ++b) {
        for (int k : Kinds(before, b)) ++was[k];
        for (int k : Kinds(d.board, b)) ++now[k];
      }
      EXPECT_EQ(now, was);
      Json packable = Json::array();
      for (int b = 0; b < BoxCount(d.board); ++b) {
        const auto kinds = Kinds(d.board, b);
        const auto down = FaceDown(d.board, b);
        if (kinds.size() == 10 && std::count(kinds.begin(), kinds.end(), kinds[0]) == 10 &&
            std::count(down.begin(), down.end(), true) == 0)
          packable.push_back(b);
      }
      EXPECT_EQ(d.board["board"]["canLevelUp"], packable);
      EXPECT_EQ(ViewMismatch(d.board), "");
      if (d.board["board"]["canLevelUp"].size() > 0) d.Tap("**/btnStorageBag", 1.0);
    }
    EXPECT_EQ(d.viewFaults, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace playe2e
