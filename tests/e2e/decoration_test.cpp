// The decoration main line through the real binary: fragments won in the
// puzzle bought as pieces, dragged onto their places, a set finished and
// its reward collected, and what stays after a restart.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "levelend_player.h"

namespace decoratione2e {
namespace {

using playe2e::Json;
using playe2e::PlaySession;

// Matches the cells of all sets, picked by an index from 0 as "[0]" for set 1. The building path
// after it is the large view of set 1, where the slots are.
const std::string kCell = "**/buildingGenerator/buildingExample(Clone)";
const std::string kViewBuilding = "**/viewBuilding/buildingGenerator/FitmentBuilding01";

// Starts with `fragments` decoration fragments (the packaged default).
playe2e::TableEdit WithFragments(int fragments) {
  // The lambda holds its own copy of the number, because it runs after this function has returned.
  // It is handed each table offered, and EditSlot is given the name to go by.
  return [fragments](const std::string& table, Json& doc) { playe2e::EditSlot(table, doc, 10, fragments); };
}

// A place on the canvas, in the units of the rects in the dump and of the drag command.
struct Point {
  double x, y;
};
Point Centre(const Json& node) {
  // The rect starts at a corner, so half of each side is added: x 100 with w 50 gives 125.
  const Json& r = node["rect"];
  return {r["x"].get<double>() + r["w"].get<double>() / 2, r["y"].get<double>() + r["h"].get<double>() / 2};
}

bool Played(const Json& dump, const std::string& sound) {
  for (const auto& s : dump["sounds"])
    if (s == sound) return true;
  return false;
}

// Walks the decoration screens in a fixed order: menu, screen, set view, generator, drop. Each
// step relies on the screen the one before it opened. The state lives in the game, so after
// Restart the walk begins again with OpenMenu.
class Decoration {
 public:
  explicit Decoration(PlaySession& s) : s_(s) {}

  void OpenMenu() {
    s_.Send("wait 1");
    s_.Send("tap **/btnStartPanelStart");
    s_.Send("wait 1");
  }
  Json OpenScreen() {
    s_.Send("tap **/btnFitment");
    s_.Send("wait 0.6");
    return s_.Dump();
  }
  // The text "placed/total" of the cell of set `id` (from 1).
  std::string CellCount(int id) {
    // Set ids count from 1 and cells from 0, so id 2 reads cell "[1]".
    return s_.Node(kCell + "[" + std::to_string(id - 1) + "]/normal/dFCurrent/textDFCurrentNumber")["text"];
  }
  void OpenSet1() {
    s_.Send("tap " + kCell + "[0]/FitmentBuilding01");
    s_.Send("wait 0.3");
  }
  void PressGenerator() {
    s_.Send("tap **/btnGeneratorBuilding");
    s_.Send("wait 0.6");
  }
  // Reads where the slot lies at this moment, so the view of set 1 must be open. An empty slot has
  // a rect as well, which gives the drag its goal.
  Point Target(int piece) { return Centre(s_.Node(kViewBuilding + "/piece" + std::to_string(piece))); }
  // Drags the loose piece on top to (x, y) and waits for its turn back.
  Json DropAt(Point p) {
    // Addresses the first loose piece, whichever it is. Tests that care which piece moves keep
    // just one loose.
    s_.Send("drag **/imageGenerator/[0] " + std::to_string(p.x) + " " + std::to_string(p.y));
    s_.Send("wait 0.3");
    return s_.Dump();
  }
  // Buys and places every piece of set 1 (n pieces), one after the other.
  void BuildSet1(int n) {
    // Each press spends one fragment, so at least n are needed; with fewer, the generator brings
    // up its prompt and nothing is left to drag.
    for (int k = 1; k <= n; ++k) {
      PressGenerator();
      const Json placed = DropAt(Target(k));
      // Stops at the first piece that does not snap, as the next drag would otherwise pick it up
      // again and take it to the wrong slot.
      ASSERT_EQ(placed["decoration"]["view"]["loose"], 0) << "piece " << k;
    }
  }

 private:
  PlaySession& s_;
};

TEST(DecorationE2E, TheFirstWinsFragmentBuysAPieceThatStaysPlacedAfterARestart) {
  PlaySession s(3);
  ASSERT_TRUE(s.Started());
  s.OpenPlayScreen();
  levelende2e::GreedyPlayer player(s);
  Json won;
  // Fills won with the state at the win. The rest needs the fragment from it, so a lost game ends
  // the test here.
  ASSERT_TRUE(player.PlayToWin(won)) << "small level 1-1";
  ASSERT_EQ(won["player"]["Decoration"], 1);
  s.Send("tap **/btnBackMain");
  s.Send("wait 1.5");
  Decoration d(s);
  const Json screen = d.OpenScreen();
  ASSERT_EQ(screen["panels"].back()["name"], "FitmentPanel");
  // The number of pieces is taken from the game and not written down, so the test holds when set 1
  // changes.
  const int pieces = screen["decoration"]["sets"][0]["total"];
  EXPECT_EQ(d.CellCount(1), "0/" + std::to_string(pieces)) << "records made before the count";

  d.OpenSet1();
  d.PressGenerator();
  const Json bought = s.Dump();
  // The price shows here: the single fragment from the win is spent on a single piece, 1 - 1 = 0.
  EXPECT_EQ(bought["decoration"]["fragments"], 0);
  EXPECT_EQ(bought["decoration"]["view"]["loose"], 1);
  EXPECT_EQ(bought["decoration"]["pieces"][0]["state"], "Unlocked");

  const Json placed = d.DropAt(d.Target(1));
  EXPECT_TRUE(Played(placed, "coinSound"));
  EXPECT_EQ(placed["decoration"]["pieces"][0]["state"], "Finished");
  EXPECT_EQ(placed["decoration"]["view"]["placed"], 1);
  EXPECT_EQ(s.Node(kViewBuilding + "/piece1")["active"], true);

  // From here on nothing is known but what was saved, so the count and the drawn pieces test the
  // saved records.
  s.Restart();
  d.OpenMenu();
  d.OpenScreen();
  EXPECT_EQ(d.CellCount(1), "1/" + std::to_string(pieces));
  EXPECT_EQ(s.Node(kCell + "[0]/FitmentBuilding01/piece1")["active"], true) << "the placed piece is drawn";
  EXPECT_EQ(s.Node(kCell + "[0]/FitmentBuilding01/piece2")["active"], false);
}

TEST(DecorationE2E, AFinishedSetPaysItsRewardFliesTheCountersAndOpensTheNextSet) {
  // 20 fragments have to cover the whole of set 1, at one per piece.
  PlaySession s(3, WithFragments(20));
  ASSERT_TRUE(s.Started());
  Decoration d(s);
  d.OpenMenu();
  const Json screen = d.OpenScreen();
  const int pieces = screen["decoration"]["sets"][0]["total"];
  d.OpenSet1();
  d.BuildSet1(pieces);
  // The completion panel follows the star, so looking for it earlier would find it inactive.
  s.Send("wait 0.7");  // the star of the last piece
  const Json done = s.Dump();
  EXPECT_EQ(done["decoration"]["sets"][0]["state"], "Finished");
  EXPECT_EQ(done["decoration"]["sets"][1]["state"], "Unlocked");
  // After this the set's own state is what says it is finished. No piece records are left to
  // count.
  EXPECT_TRUE(done["decoration"]["pieces"].empty()) << "the finished set's records are gone";
  EXPECT_EQ(s.Node("**/FitmentWinPanel")["active"], true) << "completion after the star";

  s.Send("tap **/btnFitmentWinGetAward");
  s.Send("wait 0.2");
  const Json entries = s.Nodes("**/receiveAwardGenerator");
  std::vector<std::string> numbers;
  // Keeps just the visible number labels, in their listed order, so the comparison also fixes
  // coins before fragments.
  for (const auto& n : entries)
    if (n["active"] == true && n["path"].get<std::string>().ends_with("/propNumber")) numbers.push_back(n["text"]);
  EXPECT_EQ(numbers, (std::vector<std::string>{"100", "10"}));
  // These are the balances after the last piece was bought, and nothing is paid until the claim,
  // so the differences below are the reward alone.
  const int coins0 = done["player"]["Coin"], fragments0 = done["player"]["Decoration"];
  s.Send("tap **/btnGetAward");
  s.Send("wait 0.2");
  int flying = 0;
  // Looked for 0.2 seconds after the claim, while the copies are still on their way. Active clones
  // are counted, so a hidden template does not pass for a flying coin.
  for (const auto& n : s.Nodes("**/NewObjectName")) flying += n["active"] == true && n["path"].get<std::string>().find("(Clone)") != std::string::npos;
  EXPECT_GT(flying, 0) << "coins and fragments fly to the counters";
  s.Send("wait 1.5");
  const Json paid = s.Dump();
  EXPECT_EQ(paid["player"]["Coin"].get<int>() - coins0, 100);
  EXPECT_EQ(paid["player"]["Decoration"].get<int>() - fragments0, 10);
  EXPECT_EQ(paid["decoration"]["sets"][0]["awardGet"], true);
  // Compares the text on screen with the player's real balance, as the counter runs up to it over
  // time and could stop short.
  EXPECT_EQ(s.Node("**/topBar/coinBar/textCoinNumber")["text"], std::to_string(paid["player"]["Coin"].get<int>()))
      << "the counter counted up to the coins";
  EXPECT_EQ(s.Node(kCell + "[0]/normal/fitmentTreasureBox")["active"], false);

  s.Restart();
  d.OpenMenu();
  const Json again = d.OpenScreen();
  EXPECT_EQ(again["decoration"]["sets"][1]["state"], "Unlocked");
  EXPECT_EQ(d.CellCount(2), "0/" + std::to_string(again["decoration"]["sets"][1]["total"].get<int>()));
}

TEST(DecorationE2E, TheDoubleThroughTheDemoAdvertPays400And40Once) {
  PlaySession s(3, WithFragments(20));
  ASSERT_TRUE(s.Started());
  Decoration d(s);
  d.OpenMenu();
  const Json screen = d.OpenScreen();
  d.OpenSet1();
  // The total is read from the screen opened before the set view, and it stays valid while the
  // pieces are placed.
  d.BuildSet1(screen["decoration"]["sets"][0]["total"]);
  s.Send("wait 0.7");
  s.Send("tap **/btnFitmentWinGetAward");
  s.Send("wait 0.2");
  const Json before = s.Dump();
  s.Send("tap **/btnGetDoubleAward");
  s.Send("wait 0.3");
  // The last panel in the list is the one in front. The advert must be offered as a question
  // before it starts.
  ASSERT_EQ(s.Dump()["panels"].back()["name"], "SmallTipsPanel");
  s.Send("tap **/btnTipsAdd");
  s.Send("wait 5.5");
  s.Send("tap **/btnAdClose");
  s.Send("wait 1.5");
  const Json paid = s.Dump();
  // The advert path pays 400 and 40, where the plain button pays 100 and 10 for the same set.
  EXPECT_EQ(paid["player"]["Coin"].get<int>() - before["player"]["Coin"].get<int>(), 400);
  EXPECT_EQ(paid["player"]["Decoration"].get<int>() - before["player"]["Decoration"].get<int>(), 40);
  EXPECT_EQ(paid["decoration"]["sets"][0]["awardGet"], true);
  EXPECT_EQ(s.Node("**/ReceiveAwardPanel")["active"], false);
  // The reward is gone from the screen: no treasure box leads back to it,
  // and a second advert finds nothing to pay.
  EXPECT_EQ(s.Node(kCell + "[0]/normal/fitmentTreasureBox")["active"], false);
}

// Out of fragments, the prompt's advert pays: the prompt goes with it (no
// second close, no "not enough" under a full counter) and the fragments fly
// from it into the counter.
TEST(DecorationE2E, ThePromptsAdvertClosesThePromptAndFliesItsFragmentsIntoTheCounter) {
  // Without a fragment the first press cannot buy a piece and has to bring up the prompt instead.
  PlaySession s(3, WithFragments(0));
  ASSERT_TRUE(s.Started());
  Decoration d(s);
  d.OpenMenu();
  d.OpenScreen();
  d.OpenSet1();
  d.PressGenerator();
  // The taps that follow are aimed at this prompt, so without it the test ends here.
  ASSERT_EQ(s.Node("**/SelectObtainDTPanel")["active"], true) << "no fragment, the prompt";
  const int fragments0 = s.Dump()["player"]["Decoration"];
  s.Send("tap **/btnDTTipsAdd");
  s.Send("wait 0.3");
  s.Send("tap **/btnTipsAdd");
  s.Send("wait 5.5");
  s.Send("tap **/btnAdClose");
  // Kept short so that the fragments are still in flight when they are counted below; the longer
  // wait for the counters comes after that.
  s.Send("wait 0.2");
  EXPECT_EQ(s.Node("**/SelectObtainDTPanel")["active"], false) << "the used offer's prompt is closed";
  int flying = 0;
  for (const auto& n : s.Nodes("**/NewObjectName"))
    flying += n["active"] == true && n["path"].get<std::string>().find("(Clone)") != std::string::npos;
  EXPECT_GT(flying, 0) << "the fragments fly to the counter";
  s.Send("wait 1.5");
  const Json paid = s.Dump();
  const int fragments = paid["player"]["Decoration"];
  // Asks only for more than before, as the amount the advert pays is not fixed by this test.
  EXPECT_GT(fragments, fragments0);
  // Two labels show the same balance, in the counter and on the generator, and both must have
  // caught up.
  EXPECT_EQ(s.Node("**/textDecorationFragmentsNumber")["text"], std::to_string(fragments));
  EXPECT_EQ(s.Node("**/textGeneratorBuildingNumber")["text"], std::to_string(fragments));
}

// A piece let go anywhere but its slot (over the title bar, in a corner,
// on the generator, on another piece's slot) flies back to where the
// generator left it and waits there, still paid for.
TEST(DecorationE2E, AWrongDropAnywhereFliesThePieceBackToWhereTheGeneratorLeftIt) {
  PlaySession s(3, WithFragments(5));
  ASSERT_TRUE(s.Started());
  Decoration d(s);
  d.OpenMenu();
  d.OpenScreen();
  d.OpenSet1();
  d.PressGenerator();
  // Measured once, before the first drop, so small shifts cannot add up unnoticed over the four
  // returns.
  const Point home = Centre(s.Node("**/imageGenerator/[0]"));
  // The points are worked out before a drag takes place. Slot 2 is a real slot, but not the one
  // for piece 1, which shows that a piece snaps to its own slot alone.
  const struct {
    const char* where;
    Point at;
  } drops[] = {{"the title bar", Centre(s.Node("**/textTitleName"))},
               {"the top left corner", {4, 1556}},
               {"the generator", Centre(s.Node("**/btnGeneratorBuilding"))},
               {"another piece's slot", d.Target(2)}};
  for (const auto& drop : drops) {
    SCOPED_TRACE(drop.where);
    const Json after = d.DropAt(drop.at);
    EXPECT_TRUE(Played(after, "itemMove"));
    EXPECT_EQ(after["decoration"]["view"]["loose"], 1);
    EXPECT_EQ(after["decoration"]["pieces"][0]["state"], "Unlocked");
    // The wait inside DropAt plus this one give the piece time to fly home before its place is
    // measured. The next drop then starts from there too.
    s.Send("wait 0.3");
    const Point back = Centre(s.Node("**/imageGenerator/[0]"));
    // One unit of play allows for rounding in the returned rects.
    EXPECT_NEAR(back.x, home.x, 1.0);
    EXPECT_NEAR(back.y, home.y, 1.0);
  }
  // 5 - 1 = 4: the one purchase is paid and the four failed drops neither refund nor charge
  // anything.
  EXPECT_EQ(s.Dump()["decoration"]["fragments"], 4) << "one fragment for the one piece";
}

TEST(DecorationE2E, A49OffDropSnapsAFartherOneStaysAndLoosePaidPiecesComeBackFree) {
  PlaySession s(3, WithFragments(20));
  ASSERT_TRUE(s.Started());
  Decoration d(s);
  d.OpenMenu();
  d.OpenScreen();
  d.OpenSet1();
  d.PressGenerator();
  const Point t = d.Target(1);
  // Both axes are off by 51, about 72 in a straight line. The later drop, off by 49 on both, is
  // about 69 away and still snaps, so a straight-line limit of 50 would refuse it. The limit works
  // on each axis by itself.
  Json loose = d.DropAt({t.x + 51, t.y + 51});
  EXPECT_TRUE(Played(loose, "itemMove"));
  EXPECT_EQ(loose["decoration"]["view"]["loose"], 1) << "51 off stays loose";
  EXPECT_EQ(loose["decoration"]["pieces"][0]["state"], "Unlocked");
  // Lets the piece finish its way back, so the second drag starts from a piece at rest.
  s.Send("wait 0.3");
  Json snapped = d.DropAt({t.x + 49, t.y - 49});
  EXPECT_TRUE(Played(snapped, "coinSound"));
  EXPECT_EQ(snapped["decoration"]["view"]["loose"], 0) << "49 off snaps";
  EXPECT_EQ(snapped["decoration"]["pieces"][0]["state"], "Finished");

  // Pressed twice without placing in between, so two paid pieces are loose at the same time.
  d.PressGenerator();
  d.PressGenerator();
  const Json two = s.Dump();
  EXPECT_EQ(two["decoration"]["view"]["loose"], 2);
  std::filesystem::create_directories(STOWLARK_SCREENSHOT_DIR);
  const std::string viewShot = std::string(STOWLARK_SCREENSHOT_DIR) + "/decoration_set_view.png";
  s.Send("shot " + viewShot);
  // The picture is taken with both pieces still loose, before the view is closed.
  s.Dump();
  s.Send("tap **/btnfitmentPlayBack");
  s.Send("wait 0.3");
  // Reopening builds the view anew, and its loose pieces come from their "Unlocked" records
  // without a press of the generator.
  d.OpenSet1();
  s.Send("wait 0.6");
  const Json back = s.Dump();
  EXPECT_EQ(back["decoration"]["view"]["loose"], 2) << "both paid pieces are there again";
  // Compared with the balance from before the view was closed, so being charged again for either
  // piece would show.
  EXPECT_EQ(back["decoration"]["fragments"], two["decoration"]["fragments"]) << "and cost nothing";
  EXPECT_GT(std::filesystem::file_size(viewShot), 20000u);
}

TEST(DecorationE2E, ScreenshotOfLockedOpenAndFinishedSets) {
  // Set 1 finished with its reward waiting, set 2 open, the rest locked.
  auto edit = [](const std::string& table, Json& doc) {
    // In this table 2 reads back as a finished set and 1 as an open one. Rows not touched here
    // keep their packaged state, so set 3 appears locked below.
    if (table == "FitmentLevelData") {
      doc[0]["FitmentLevelLocked"] = 2;
      doc[1]["FitmentLevelLocked"] = 1;
    }
  };
  PlaySession s(3, edit);
  ASSERT_TRUE(s.Started());
  Decoration d(s);
  d.OpenMenu();
  const Json screen = d.OpenScreen();
  EXPECT_EQ(screen["decoration"]["sets"][0]["state"], "Finished");
  EXPECT_EQ(s.Node(kCell + "[0]/normal/fitmentTreasureBox")["active"], true) << "the reward waits";
  EXPECT_EQ(s.Node(kCell + "[2]/lockedTips")["active"], true);
  EXPECT_EQ(s.Node(kCell + "[2]/unLockedBuilding")["sprite"], "fitmentRoom03Line");
  std::filesystem::create_directories(STOWLARK_SCREENSHOT_DIR);
  const std::string shot = std::string(STOWLARK_SCREENSHOT_DIR) + "/decoration_screen.png";
  s.Send("shot " + shot);
  s.Dump();  // the shot is written before the answer
  // A floor on the file size catches a missing or nearly blank picture. The contents are left to
  // the node checks above.
  EXPECT_GT(std::filesystem::file_size(shot), 20000u);
}

}  // namespace
}  // namespace decoratione2e
