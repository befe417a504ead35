// A small level won through the real binary: the win panel's rows and
// amounts, the counters' flights, the next small level on the same screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>
#include <vector>

#include "levelend_player.h"

namespace levelende2e {
namespace {

// Texts of the shown reward rows, in order: (sprite, name, number). Rows
// share one path, so a row's cells are the nodes that follow it.
std::vector<std::vector<std::string>> Rows(const Json& nodes) {
  // Walks the flat node list once. `open` holds the path of the row being read and is empty while
  // no shown row is open, so cells are added to the last row started.
  std::vector<std::vector<std::string>> rows;
  const std::string row = "awardGenerator/awardExample(Clone)";
  std::string open;
  for (const auto& n : nodes) {
    const std::string path = n["path"];
    if (path.size() >= row.size() && path.compare(path.size() - row.size(), row.size(), row) == 0) {
      // A hidden row clears `open`, so the cells listed after it are skipped and do not overwrite
      // those of the shown row before it.
      open = n["active"] == true ? path : "";
      // Makes a row of three empty strings, so a cell that is not listed stays "" and fails the
      // comparison instead of shifting the others.
      if (!open.empty()) rows.emplace_back(3);
      continue;
    }
    // rfind with position 0 is a starts-with test. The added slash keeps out a node whose name
    // merely begins with the row's name.
    if (open.empty() || path.rfind(open + "/", 0) != 0) continue;
    if (path == open + "/awardImage") rows.back()[0] = n["sprite"];
    if (path == open + "/awardName") rows.back()[1] = n["text"];
    if (path == open + "/awardNumber") rows.back()[2] = n["text"];
  }
  return rows;
}

// Counts the active direct children of the first listed node, and gives 0 for an empty list. With
// a root "a/b" the prefix is "a/b/": "a/b/c" counts, while "a/b/c/d" has another slash after the
// prefix and does not. Nodes that share a path are counted one by one, which the flying icons
// need.
int ActiveChildren(const Json& nodes) {
  if (nodes.empty()) return 0;
  const std::string prefix = nodes[0]["path"].get<std::string>() + "/";
  int n = 0;
  for (const auto& node : nodes) {
    const std::string path = node["path"];
    n += path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos && node["active"] == true;
  }
  return n;
}

TEST(LevelEndWinE2E, TheFirstSmallLevelWonPaysItsRowsFliesTheCountersAndGoesOn) {
  PlaySession s(3);
  ASSERT_TRUE(s.Started());
  const Json start = s.OpenPlayScreen();
  ASSERT_TRUE(start.is_object());
  // Taken before the first move, because the checks below measure the reward as a difference from
  // these amounts.
  const int coins0 = start["player"]["Coin"], fragments0 = start["player"]["Decoration"];

  GreedyPlayer player(s);
  Json won;
  // On success `won` is the dump in which the win panel was first seen, so its figures date from
  // before any button of the panel was tapped.
  ASSERT_TRUE(player.PlayToWin(won)) << "the greedy player did not win small level 1-1";
  EXPECT_EQ(won["board"]["progress"], won["board"]["targets"].back());
  EXPECT_TRUE(won["board"]["undo"].empty()) << "no undo across a win";

  // AwardProb 0: 80..99 coins, plus the combo, plus 1 for the streak of 0.
  const int combo = won["player"]["CurrentCombo"];
  const int coins = won["player"]["Coin"].get<int>() - coins0;
  // The two bounds give the range with both additions in it: for a combo of 4 the reward must be
  // from 85 to 104 coins.
  EXPECT_GE(coins, 80 + combo + 1);
  EXPECT_LT(coins, 100 + combo + 1);
  EXPECT_EQ(won["player"]["Decoration"].get<int>() - fragments0, 1);
  EXPECT_EQ(won["levelEnd"]["reward"]["coins"], coins);

  const Json panel = s.Nodes("**/WinPanel");
  const auto rows = Rows(panel);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"coinIMG", "金币", std::to_string(coins)}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"decorationFragments", "装修碎片", "1"}));
  EXPECT_EQ(s.Node("**/textAwardText")["text"], "双倍奖励");
  // The panel already counts this win, whereas the saved streak becomes 1 after the panel is left,
  // as the dump below checks.
  EXPECT_EQ(s.Node("**/winCurrentStreakNumber")["text"], "1");

  std::filesystem::create_directories(STOWLARK_SCREENSHOT_DIR);
  const std::string shot = std::string(STOWLARK_SCREENSHOT_DIR) + "/levelend_win.png";
  s.Send("shot " + shot);
  s.Send("tap **/btnNextStage");
  // Short on purpose: the ten icons must still be in the air when they are counted. The longer
  // wait after the count lets them land, so the second count can expect 0.
  s.Send("wait 0.2");
  EXPECT_EQ(ActiveChildren(s.Nodes("**/NewObjectName")), 10) << "five coins and five fragments in flight";
  s.Send("wait 1.5");
  const Json next = s.Dump();
  EXPECT_EQ(next["player"]["CurrentSmallLevel"], 2);
  EXPECT_EQ(next["player"]["CurrentStreak"], 1);
  EXPECT_EQ(next["levelEnd"]["winShown"], false);
  EXPECT_EQ(ActiveChildren(s.Nodes("**/NewObjectName")), 0) << "the flights ended";
  int tiles = 0;
  for (const auto& box : next["board"]["boxes"]) tiles += static_cast<int>(box["items"].size());
  EXPECT_GT(tiles, 0) << "the next small level got its opening fill";
  EXPECT_NE(next["board"]["targets"], won["board"]["targets"]) << "the goals of small level 1-2";
  // Progress below the first goal shows that the board was started anew, not just relabelled with
  // the next goals.
  EXPECT_LT(next["board"]["progress"].get<int>(), next["board"]["targets"][0].get<int>());
  EXPECT_EQ(s.Node("**/textCoinNumber")["text"], std::to_string(next["player"]["Coin"].get<int>()));
  // A dump has been answered since the shot was asked for, so the file is on the disk by now.
  // file_size throws if it is missing, and the bound is a floor on the size, not a comparison of
  // pictures.
  EXPECT_GT(std::filesystem::file_size(shot), 20000u);
}

// A long-time player's figures: a streak near 100,000 earns a five-digit
// streak bonus and coin reward, beside five-digit bests.
TEST(LevelEndWinE2E, FiveDigitAmountsShowOnTheWinPanel) {
  // The slots are edited to stand just below 100,000. The win lifts the streak from 99990 to
  // 99991, still under the best of 99995, so the best streak must show unchanged.
  PlaySession s(3, [](const std::string& table, Json& doc) {
    playe2e::EditSlot(table, doc, 6, 99990);  // CurrentStreak
    playe2e::EditSlot(table, doc, 7, 99995);  // MaxStreak
    playe2e::EditSlot(table, doc, 9, 99999);  // MaxCombo
  });
  ASSERT_TRUE(s.Started());
  s.OpenPlayScreen();
  GreedyPlayer player(s);
  Json won;
  ASSERT_TRUE(player.PlayToWin(won));
  s.Send("wait 1");  // the panel's entrance ends
  EXPECT_EQ(s.Node("**/winCurrentStreakNumber")["text"], "99991");
  EXPECT_EQ(s.Node("**/winBestStreakNumber")["text"], "99995");
  EXPECT_EQ(s.Node("**/winBestComboNumber")["text"], "99999");
  // The figure fits streak / 10 + 1 in whole numbers: 99990 gives 9999 + 1 = 10000, just as the
  // streaks from 0 to 9 earn 1 in the test of the whole first level.
  EXPECT_EQ(s.Node("**/streakAdditionNumber")["text"], "10000");
  const auto rows = Rows(s.Nodes("**/WinPanel"));
  ASSERT_FALSE(rows.empty());
  // The exact amount depends on the roll and the combo, so just its five digits are checked. The
  // streak bonus of 10000 alone brings it there.
  EXPECT_EQ(rows[0][2].size(), 5u) << rows[0][2];
  std::filesystem::create_directories(STOWLARK_SCREENSHOT_DIR);
  const std::string shot = std::string(STOWLARK_SCREENSHOT_DIR) + "/levelend_win_five_digits.png";
  s.Send("shot " + shot);
  s.Dump();  // the shot is written before the answer
  EXPECT_GT(std::filesystem::file_size(shot), 20000u);
}

// Leaves the win panel by its other button. The level must move on as it does with btnNextStage,
// the coins must stay as they were on the panel, and no icon may be left under NewObjectName.
TEST(LevelEndWinE2E, BackToTheMainMenuPaysAndLeavesNoStoppedFlightBehind) {
  PlaySession s(3);
  ASSERT_TRUE(s.Started());
  s.OpenPlayScreen();
  GreedyPlayer player(s);
  Json won;
  ASSERT_TRUE(player.PlayToWin(won));
  s.Send("tap **/btnBackMain");
  s.Send("wait 1.5");
  const Json menu = s.Dump();
  EXPECT_EQ(menu["player"]["CurrentSmallLevel"], 2);
  EXPECT_EQ(menu["player"]["Coin"], won["player"]["Coin"]) << "the reward was paid when the panel opened";
  // An assertion and not an expectation, because back() on an empty array is undefined and the
  // next line calls it.
  ASSERT_FALSE(menu["panels"].empty());
  EXPECT_EQ(menu["panels"].back()["name"], "MainPanel") << "the play screen closed";
  EXPECT_EQ(ActiveChildren(s.Nodes("**/NewObjectName")), 0) << "the closed screen stopped its flights and removed them";
}

TEST(LevelEndWinE2E, TheDoubleThroughTheDemoAdvertPaysTwiceAndGoesOn) {
  PlaySession s(3);
  ASSERT_TRUE(s.Started());
  const Json start = s.OpenPlayScreen();
  GreedyPlayer player(s);
  Json won;
  ASSERT_TRUE(player.PlayToWin(won));
  const int base = won["levelEnd"]["reward"]["coins"];
  // Confirms that the single reward has been paid before the advert is asked for. Without this the
  // doubled sum below could also come from one late payment.
  ASSERT_EQ(won["player"]["Coin"].get<int>() - start["player"]["Coin"].get<int>(), base);

  s.Send("tap **/btnDoubleAwardButton");
  s.Send("wait 0.3");
  const Json asked = s.Dump();
  ASSERT_FALSE(asked["panels"].empty());
  EXPECT_EQ(asked["panels"].back()["name"], "SmallTipsPanel") << "\"chekADTips\" 1 asks first";
  s.Send("tap **/btnTipsAdd");
  s.Send("wait 5.5");  // the demo advert's countdown
  s.Send("tap **/btnAdClose");
  s.Send("wait 0.5");
  const Json paid = s.Dump();
  // Both sums are measured from the start of the level, so twice the base means that the advert
  // added the base once more. The fragments likewise go from 1 to 2.
  EXPECT_EQ(paid["player"]["Coin"].get<int>() - start["player"]["Coin"].get<int>(), 2 * base);
  EXPECT_EQ(paid["player"]["Decoration"].get<int>() - start["player"]["Decoration"].get<int>(), 2);
  EXPECT_EQ(paid["player"]["CurrentSmallLevel"], 2) << "the advert goes on to the next small level";
  EXPECT_EQ(paid["levelEnd"]["winShown"], false);
}

// The game writes its saves behind the frames; a kill is only fair once
// they are on the disk: no journal left and the files unchanged for a while.
bool DataFolderSettles(const std::filesystem::path& data) {
  namespace fs = std::filesystem;
  // Pairs each file name with its write time. The pairs are sorted because a directory is listed
  // in no fixed order, and equal folders could otherwise compare as different. The error codes
  // keep a file that vanishes during the listing from throwing when its time is read.
  auto snapshot = [&] {
    std::vector<std::pair<std::string, fs::file_time_type>> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(data, ec)) files.emplace_back(e.path().filename().string(), e.last_write_time(ec));
    std::sort(files.begin(), files.end());
    return files;
  };
  auto last = snapshot();
  // Up to 100 rounds of 100 ms, so about ten seconds before the wait is given up and false is
  // returned.
  for (int i = 0; i < 100; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto now = snapshot();
    // Both conditions are needed: two equal snapshots may fall into a pause between writes while
    // the journal still waits to be worked off.
    if (now == last && !fs::exists(data / ".change-journal")) return true;
    last = std::move(now);
  }
  return false;
}

// The double is paid when the advert reports its reward, not when the
// player closes it: a game killed with the advert still up keeps it.
TEST(LevelEndWinE2E, TheDoubleIsKeptWhenTheGameIsKilledBeforeTheAdvertCloses) {
  PlaySession s(3);
  ASSERT_TRUE(s.Started());
  const Json start = s.OpenPlayScreen();
  GreedyPlayer player(s);
  Json won;
  ASSERT_TRUE(player.PlayToWin(won));
  const int base = won["levelEnd"]["reward"]["coins"];
  s.Send("tap **/btnDoubleAwardButton");
  s.Send("wait 0.3");
  s.Send("tap **/btnTipsAdd");
  s.Send("wait 6");  // past the demo advert's countdown; its close button is not tapped
  const Json watched = s.Dump();
  ASSERT_FALSE(watched["panels"].empty());
  EXPECT_EQ(watched["player"]["Coin"].get<int>() - start["player"]["Coin"].get<int>(), 2 * base)
      << "paid while the advert is still up";
  // Must come before Kill(): a kill during a write would test the saving and not the moment at
  // which the double is paid.
  ASSERT_TRUE(DataFolderSettles(s.Dir() / "data")) << "the saves reach the disk";
  s.Kill();
  s.Restart();
  ASSERT_TRUE(s.Started());
  s.Send("wait 1");
  const Json again = s.Dump();
  // Compared with the amounts from before the kill, so the restarted game must have read the
  // doubled reward back from its saves.
  EXPECT_EQ(again["player"]["Coin"].get<int>() - start["player"]["Coin"].get<int>(), 2 * base);
  EXPECT_EQ(again["player"]["Decoration"], watched["player"]["Decoration"]);
}

// Plays the ten small levels in one session. Each win dump is taken with the panel still up, so it
// shows the small level just won and the streak before this win; both move on after btnNextStage.
TEST(LevelEndWinE2E, TheWholeFirstLevelRaisesTheStreakAndItsTenthWinOpensLevelTwo) {
  PlaySession s(3);
  ASSERT_TRUE(s.Started());
  const Json start = s.OpenPlayScreen();
  const int back0 = start["player"]["BackProp"], refresh0 = start["player"]["RefreshProp"];
  GreedyPlayer player(s);
  for (int small = 1; small <= 10; ++small) {
    SCOPED_TRACE(small);
    Json won;
    // The step budget is raised from the default 400 to 1500 for each small level. Running out of
    // it returns false and ends the test here.
    ASSERT_TRUE(player.PlayToWin(won, 1500));
    ASSERT_EQ(won["player"]["CurrentSmallLevel"], small);
    ASSERT_EQ(won["player"]["CurrentLevel"], 1);
    const int streak = won["player"]["CurrentStreak"];
    EXPECT_EQ(streak, small - 1) << "one per small level won";
    EXPECT_EQ(s.Node("**/winCurrentStreakNumber")["text"], std::to_string(streak + 1));
    EXPECT_EQ(s.Node("**/streakAdditionNumber")["text"], "1") << "streaks below ten earn one coin";
    const int rows = static_cast<int>(Rows(s.Nodes("**/WinPanel")).size());
    EXPECT_EQ(rows, won["levelEnd"]["reward"]["awardIndex"] == 0 ? 2 : 3) << "a prop row for AwardProb 1 and 2";
    // The panel has to be gone before the next round: PlayToWin looks at winShown first and would
    // report the old win at once.
    s.Send("tap **/btnNextStage");
    s.Send("wait 1.5");
  }
  const Json level2 = s.Dump();
  EXPECT_EQ(level2["player"]["CurrentLevel"], 2);
  EXPECT_EQ(level2["player"]["CurrentSmallLevel"], 1);
  // The streak stood at 9 on the tenth win panel, so this one win moves it by two, and the best
  // streak follows to the same 11.
  EXPECT_EQ(level2["player"]["CurrentStreak"], 11) << "the tenth win counts 11 and then 1";
  EXPECT_EQ(level2["player"]["MaxStreak"], 11);
  EXPECT_GT(level2["player"]["BackProp"].get<int>(), back0) << "1-5 pays an undo prop";
  EXPECT_GT(level2["player"]["RefreshProp"].get<int>(), refresh0) << "1-10 pays a shuffle prop";
  ASSERT_FALSE(level2["panels"].empty());
  EXPECT_EQ(level2["panels"].back()["name"], "MainPanel") << "the tenth win closes the play screen";

  s.Send("tap **/btnStart");
  s.Send("wait 1.5");
  const Json play = s.Dump();
  EXPECT_EQ(play["panels"].back()["name"], "StoragePanel");
  const std::string title = s.Node("**/levelTitleText")["text"];
  // Just the end of the title is compared, with the space before it, so the words ahead of the
  // number are left open and "12-1" would not pass.
  EXPECT_TRUE(title.ends_with(" 2-1")) << title;
}

}  // namespace
}  // namespace levelende2e
