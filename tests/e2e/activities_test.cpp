// The activity buildings through the real binary: a tile opened by the
// demo advert, the outdoor building built from the free generator, the door
// into the indoor building, the completion with its reward, and what stays
// after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "levelend_player.h"

namespace activitiese2e {
namespace {

using playe2e::Json;
using playe2e::PlaySession;

// Matches the tiles of all activities. The tests append an index from 0 to pick one, so activity 1
// is "[0]".
const std::string kTile = "**/activityBuildingPageGenerator/activityBuildingPageExample(Clone)";
// The roots of the two buildings of activity 1. Tests append "/door", "/base" or "/piece" with a
// number, or pass the bare root to Place, which counts its children.
const std::string kOutdoor = "**/buildingActivityGenerator/FitmentActivity01Outdoor";
const std::string kIndoor = "**/buildingActivityGenerator/FitmentActivity01Indoor";

// Activity 1 open from the start.
void OpenActivity1(const std::string& table, Json& doc) {
  // The edit is offered tables by name and must leave the others alone. Despite the field's name,
  // true stands for an open activity: the tests that set it enter the building without an advert.
  if (table == "FitmentActivityData") doc[0]["FitmentActivityLocked"] = true;
}

// Makes the directory before the path is used, because the game is handed the path to write to. An
// existing directory is no error.
std::string Shot(const std::string& name) {
  std::filesystem::create_directories(STOWLARK_SCREENSHOT_DIR);
  return std::string(STOWLARK_SCREENSHOT_DIR) + "/" + name;
}

bool Played(const Json& dump, const std::string& sound) {
  for (const auto& s : dump["sounds"])
    if (s == sound) return true;
  return false;
}

// Drives the activity screens with the commands a player's taps would cause. It keeps nothing but
// the session, so the same object goes on working after Restart, provided OpenPage is called
// again.
class Activities {
 public:
  explicit Activities(PlaySession& s) : s_(s) {}

  void OpenPage() {
    // Begins at the start panel, which is where a new or restarted session stands. The waits let
    // one screen settle before the next button is tapped.
    s_.Send("wait 1");
    s_.Send("tap **/btnStartPanelStart");
    s_.Send("wait 1");
    s_.Send("tap **/btnFitment");
    s_.Send("wait 0.6");
    s_.Send("tap **/btnActivities");
    s_.Send("wait 0.3");
  }
  // Ids count from 1 and tiles from 0, so id 2 reads tile "[1]".
  std::string TileText(int id) {
    return s_.Node(kTile + "[" + std::to_string(id - 1) + "]/trextActivityBuildingNumber")["text"];
  }
  // Needs an open activity. A tap on a locked tile brings up the advert question instead of the
  // building.
  Json OpenActivity(int id) {
    s_.Send("tap " + kTile + "[" + std::to_string(id - 1) + "]/activityBuildingPageImage");
    s_.Send("wait 0.6");
    return View();
  }
  // Asks the game anew on each call. A Json kept from an earlier call is a snapshot and does not
  // follow later taps.
  Json View() { return s_.Dump()["decoration"]["activityView"]; }
  void PressGenerator() {
    s_.Send("tap **/btnActivityGeneratorBuilding");
    s_.Send("wait 0.6");
  }
  // Canvas centre of child `index` of the building at `path`.
  std::pair<double, double> Place(const std::string& path, int index) {
    // The list holds the building itself first and then what lies below it at any depth, so the
    // first path serves as the root.
    const Json all = s_.Nodes(path);
    // Reports the missing building and returns a harmless point, as indexing an empty list for the
    // root would break off the test without naming the path.
    if (!all.is_array() || all.empty()) {
      ADD_FAILURE() << "no node " << path;
      return {0, 0};
    }
    const std::string root = all[0]["path"];
    // Direct children have one slash more than the root. For a root "a/b" the depth is 2: "a/b/c"
    // has two slashes and counts, "a/b/c/d" has three and is passed over.
    const size_t depth = static_cast<size_t>(std::count(root.begin(), root.end(), '/')) + 1;
    int seen = 0;
    for (const auto& n : all) {
      const std::string p = n["path"];
      if (static_cast<size_t>(std::count(p.begin(), p.end(), '/')) != depth) continue;
      // The index counts from 0 over direct children, in the order listed. Child 0 is not a piece,
      // so piece k is found at index k.
      if (seen++ == index) {
        const Json& r = n["rect"];
        // The rect gives a corner and a size, so half the size is added: x 100 with w 40 gives
        // 120.
        return {r["x"].get<double>() + r["w"].get<double>() / 2, r["y"].get<double>() + r["h"].get<double>() / 2};
      }
    }
    ADD_FAILURE() << "no child " << index << " of " << path;
    return {0, 0};
  }
  Json DropAt(std::pair<double, double> p) {
    // Takes the first child of the generator's image node. With several loose pieces the caller
    // cannot choose which one moves, so Build places each piece before making another.
    s_.Send("drag **/imageActivityGenerator/[0] " + std::to_string(p.first) + " " + std::to_string(p.second));
    s_.Send("wait 0.3");
    return s_.Dump();
  }
  // Makes and places pieces 1..count of `path` (outdoor child k or indoor
  // child j), one after the other.
  void Build(const std::string& path, int count, int shotAt = 0, const std::string& shot = "") {
    // Pieces are made in the order of their numbers, so the k-th press yields the piece for child
    // k. This holds only when no piece of the building has been made before.
    for (int k = 1; k <= count; ++k) {
      PressGenerator();
      // The default 0 never matches, since k starts at 1. The picture is taken between making and
      // dropping, so it shows piece shotAt still loose.
      if (k == shotAt) {
        s_.Send("shot " + shot);
        // Waits for the game's answer, by which time the picture has been taken.
        s_.Dump();
      }
      const Json placed = DropAt(Place(path, k));
      // A piece that missed its place would be the next one dragged, to the wrong child, so the
      // loop stops here. A fatal failure leaves only Build, which is why callers ask
      // HasFatalFailure afterwards.
      ASSERT_EQ(placed["decoration"]["activityView"]["loose"], 0) << path << " piece " << k;
    }
  }
  void Back() {
    s_.Send("tap **/btnActivityBack");
    s_.Send("wait 0.3");
  }

 private:
  // Not owned: the session has to outlive this object.
  PlaySession& s_;
};

// Finds a record by its two ids and not by its position, because records of several activities
// share one list and some are removed. Without a match it gives "none", so a removed record fails
// a comparison instead of reading a neighbour's state.
std::string PieceState(const Json& dump, int activity, int piece) {
  for (const auto& r : dump["decoration"]["activityPieces"])
    if (r["activity"] == activity && r["piece"] == piece) return r["state"];
  return "none";
}

TEST(ActivitiesE2E, ALockedTileOpensThroughOneAdvertAndLeavesTheShop) {
  PlaySession s(3);
  ASSERT_TRUE(s.Started());
  Activities a(s);
  a.OpenPage();
  // Named, with the way it opens, in the language the game runs in.
  const bool english = s.Dump()["language"]["current"] == "en";
  EXPECT_EQ(a.TileText(1), english ? "Sweet Bakery · opens with an ad" : "甜甜面包店 · 看广告解锁");
  EXPECT_EQ(s.Node(kTile + "[0]/lockedCover")["active"], true);
  const std::string page = Shot("activity_page.png");
  s.Send("shot " + page);
  s.Dump();

  s.Send("tap " + kTile + "[0]/activityBuildingPageImage");
  s.Send("wait 0.3");
  const Json asked = s.Dump();
  int questions = 0;
  // Each match adds 1, so two question panels stacked by a single tap would give 2 and fail.
  for (const auto& p : asked["panels"]) questions += p["name"] == "SmallTipsPanel";
  EXPECT_EQ(questions, 1) << "one tap, one request";
  // Asking must not open the activity yet. That happens after the advert below has been closed.
  EXPECT_EQ(asked["decoration"]["activities"][0]["open"], false);
  s.Send("tap **/btnTipsAdd");
  // The demo advert has to run its time before its close button is tapped. The opening is checked
  // after the close.
  s.Send("wait 5.5");
  s.Send("tap **/btnAdClose");
  s.Send("wait 0.5");
  const Json paid = s.Dump();
  EXPECT_EQ(paid["decoration"]["activities"][0]["open"], true);
  EXPECT_EQ(paid["decoration"]["activities"][1]["open"], false) << "only the tapped activity";
  // Activity 1 is the one open activity here, so the length of the whole record list is its number
  // of pieces.
  const int total = static_cast<int>(paid["decoration"]["activityPieces"].size());
  EXPECT_EQ(a.TileText(1), "0/" + std::to_string(total)) << "the tile follows at once, records made before the count";
  EXPECT_EQ(s.Node(kTile + "[0]/lockedCover")["active"], false);

  s.Send("tap **/btnfitmentBack");
  s.Send("wait 0.6");
  s.Send("tap **/btnShop");
  s.Send("wait 0.6");
  // Collects the visible names in the shop in their listed order. Inactive nodes are skipped, and
  // the opened activity must be missing while the two others remain.
  std::vector<std::string> listed;
  for (const auto& n : s.Nodes("**/propGenerator"))
    if (n["active"] == true && n["path"].get<std::string>().ends_with("/activityName")) listed.push_back(n["text"]);
  EXPECT_EQ(listed, (std::vector<std::string>{"绿意花房", "童心玩具店"}));
  // A size floor, to catch a missing or nearly blank picture; what it shows is not compared.
  EXPECT_GT(std::filesystem::file_size(page), 20000u);
}

TEST(ActivitiesE2E, OutdoorThenTheDoorThenIndoorFinishesPays200And20AndStaysFinished) {
  PlaySession s(3, OpenActivity1);
  ASSERT_TRUE(s.Started());
  Activities a(s);
  a.OpenPage();
  Json view = a.OpenActivity(1);
  ASSERT_EQ(view["shown"], true);
  // Both counts come from the game, so the test follows the packaged buildings when they gain or
  // lose pieces.
  const int outdoor = view["outdoor"], indoor = view["indoorPieces"];
  const Json records = s.Dump();
  ASSERT_EQ(static_cast<int>(records["decoration"]["activityPieces"].size()), outdoor + indoor)
      << "one record per piece of both buildings";
  EXPECT_EQ(s.Node(kOutdoor + "/door")["sprite"], "fitmentActivity01ClosedDoor");
  EXPECT_EQ(s.Node(kOutdoor + "/base/signText")["text"], "甜甜面包店") << "the sign names the shop";

  const std::string outShot = Shot("activity_outdoor.png");
  a.Build(kOutdoor, outdoor, 3, outShot);
  // An assertion that fails inside Build returns from Build alone. Without this line the test
  // would go on to the door of an unfinished building.
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  EXPECT_EQ(s.Node(kOutdoor + "/door")["sprite"], "fitmentActivity01Door") << "the door changes";
  EXPECT_EQ(s.Node("**/btnActivityGeneratorBuilding")["sprite"], "fitmentCloseBox");
  // Pressed on purpose after the last outdoor piece: the generator has to stay idle until the door
  // has been used.
  a.PressGenerator();
  EXPECT_EQ(a.View()["loose"], 0) << "the closed generator makes no indoor piece outside";

  s.Send("tap " + kOutdoor + "/door");
  s.Send("wait 0.3");
  view = a.View();
  EXPECT_EQ(view["indoor"], true);
  EXPECT_FLOAT_EQ(s.Node(kOutdoor + "/base")["alpha"].get<float>(), 0.5f) << "outdoor dimmed";
  EXPECT_EQ(s.Node(kIndoor + "/base")["active"], true) << "the indoor base is always drawn";
  EXPECT_EQ(s.Node("**/btnActivityGeneratorBuilding")["sprite"], "fitmentOpenBox");

  // An indoor piece made and left inside stays inside.
  a.PressGenerator();
  // Records run through both buildings, outdoor first. With 8 outdoor pieces, indoor child 1 would
  // be record 9.
  EXPECT_EQ(PieceState(s.Dump(), 1, outdoor + 1), "Unlocked") << "indoor child 1 is record N + 1";
  a.Back();
  view = a.View();
  EXPECT_EQ(view["shown"], true) << "back leaves the indoor building only";
  EXPECT_EQ(view["indoor"], false);
  // The view counts the loose pieces of the building in front, so the one left inside does not
  // show here and is counted again after the door.
  EXPECT_EQ(view["loose"], 0);
  EXPECT_FLOAT_EQ(s.Node(kOutdoor + "/base")["alpha"].get<float>(), 1.0f);
  s.Send("tap " + kOutdoor + "/door");
  s.Send("wait 0.6");
  EXPECT_EQ(a.View()["loose"], 1) << "the indoor piece comes back inside";
  // This piece was made before going back, so it is dropped without another press, and the loop
  // below starts at 2.
  a.DropAt(a.Place(kIndoor, 1));

  const std::string inShot = Shot("activity_indoor.png");
  for (int j = 2; j <= indoor; ++j) {
    a.PressGenerator();
    if (j == 3) {
      s.Send("shot " + inShot);
      s.Dump();
    }
    const Json placed = a.DropAt(a.Place(kIndoor, j));
    // The last piece is left out because placing it finishes the activity, and the records of a
    // finished activity are removed.
    if (j < indoor) EXPECT_EQ(PieceState(placed, 1, outdoor + j), "Finished") << "indoor " << j;
    EXPECT_TRUE(Played(placed, "coinSound"));
  }
  s.Send("wait 0.3");
  const Json done = s.Dump();
  EXPECT_EQ(done["decoration"]["activities"][0]["finished"], true);
  EXPECT_EQ(s.Node("**/FitmentWinPanel")["active"], true);
  EXPECT_EQ(s.Node("**/textActivityTitleName")["text"],
            "甜甜面包店" + std::to_string(outdoor + indoor) + "/" + std::to_string(outdoor + indoor));

  s.Send("tap **/btnFitmentWinGetAward");
  s.Send("wait 0.2");
  // Read after the reward window opens and before the claim, so the differences below hold the
  // reward alone, whatever the player started with.
  const int coins0 = done["player"]["Coin"], fragments0 = done["player"]["Decoration"];
  s.Send("tap **/btnGetAward");
  // Leaves time for the payment to reach the player before it is measured.
  s.Send("wait 1.5");
  const Json paid = s.Dump();
  EXPECT_EQ(paid["player"]["Coin"].get<int>() - coins0, 200);
  EXPECT_EQ(paid["player"]["Decoration"].get<int>() - fragments0, 20);
  EXPECT_EQ(paid["decoration"]["activities"][0]["awardGet"], true);
  EXPECT_EQ(paid["decoration"]["activityView"]["shown"], false);

  s.Restart();
  // The restarted game stands at the start panel again, so the way to the page has to be walked
  // anew. What the tile shows then comes from saved data.
  a.OpenPage();
  EXPECT_EQ(a.TileText(1), "已完成");
  EXPECT_EQ(s.Node(kTile + "[0]/activityBuildingPageImage")["sprite"], "fitmentActivity01PageCompleted");
  EXPECT_EQ(s.Node(kTile + "[0]/awardCover")["active"], false) << "no treasure box after the reward";
  EXPECT_GT(std::filesystem::file_size(outShot), 20000u);
  EXPECT_GT(std::filesystem::file_size(inShot), 20000u);
}

TEST(ActivitiesE2E, AFinishedActivityWaitsWithItsTreasureBoxAndTheDoublePays400And40Once) {
  // Starts with the activity finished and its reward not yet collected, which saves building it
  // piece by piece.
  auto edit = [](const std::string& table, Json& doc) {
    if (table != "FitmentActivityData") return;
    doc[0]["FitmentActivityLocked"] = true;
    doc[0]["FitmentActivityFinished"] = true;
  };
  PlaySession s(3, edit);
  ASSERT_TRUE(s.Started());
  Activities a(s);
  a.OpenPage();
  EXPECT_EQ(a.TileText(1), "已完成");
  EXPECT_EQ(s.Node(kTile + "[0]/awardCover/activityTreasureBox")["active"], true);
  s.Send("wait 0.8");  // the box mid-pulse
  s.Send("shot " + Shot("activity_page_finished.png"));
  s.Dump();

  // Its view: every piece and the door into a complete indoor building.
  const Json view = a.OpenActivity(1);
  // The title counts both buildings together, so placed and total are both outdoor plus indoor.
  const int all = view["outdoor"].get<int>() + view["indoorPieces"].get<int>();
  EXPECT_EQ(s.Node("**/textActivityTitleName")["text"], "甜甜面包店" + std::to_string(all) + "/" + std::to_string(all));
  EXPECT_EQ(s.Node("**/btnActivityGeneratorBuilding")["sprite"], "fitmentCloseBox");
  s.Send("tap " + kOutdoor + "/door");
  s.Send("wait 0.3");
  int shownIndoor = 0;
  // The list includes the root, so a building with 5 indoor pieces gives 1 + 1 + 5 = 7. An exact
  // count also catches extra visible nodes, not just missing pieces.
  for (const auto& n : s.Nodes(kIndoor)) shownIndoor += n["active"] == true;
  EXPECT_EQ(shownIndoor, 1 + 1 + view["indoorPieces"].get<int>()) << "the building, its base and every piece";
  // The first back leaves the indoor building, the second closes the view.
  a.Back();
  a.Back();
  EXPECT_EQ(a.View()["shown"], false) << "the second back closes the view";

  s.Send("tap " + kTile + "[0]/awardCover/activityTreasureBox");
  s.Send("wait 0.3");
  // Taken while the reward window is open but before the advert, as the base for both differences.
  const Json before = s.Dump();
  // The double is a chain: this button brings up the question, its yes starts the advert, and
  // closing the advert pays 400 and 40 where the plain reward is 200 and 20.
  s.Send("tap **/btnGetDoubleAward");
  s.Send("wait 0.3");
  s.Send("tap **/btnTipsAdd");
  s.Send("wait 5.5");
  s.Send("tap **/btnAdClose");
  s.Send("wait 1.5");
  const Json paid = s.Dump();
  EXPECT_EQ(paid["player"]["Coin"].get<int>() - before["player"]["Coin"].get<int>(), 400);
  EXPECT_EQ(paid["player"]["Decoration"].get<int>() - before["player"]["Decoration"].get<int>(), 40);
  EXPECT_EQ(paid["decoration"]["activities"][0]["awardGet"], true);
  EXPECT_EQ(s.Node(kTile + "[0]/awardCover")["active"], false);
  EXPECT_EQ(s.Node("**/ReceiveAwardPanel")["active"], false);
}


TEST(ActivitiesE2E, PieceNComesFromTheOutdoorBuildingWhenMadeAndWhenMadeAgainAfterARestart) {
  PlaySession s(3, OpenActivity1);
  ASSERT_TRUE(s.Started());
  Activities a(s);
  a.OpenPage();
  const int outdoor = a.OpenActivity(1)["outdoor"];
  // Stops one short, so the next piece made is the last outdoor one, right at the border between
  // the two number ranges.
  a.Build(kOutdoor, outdoor - 1);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  // The picture of the empty slot N is the yardstick for the loose piece, both now and after the
  // restart.
  const std::string lastOutdoor = s.Node(kOutdoor + "/piece" + std::to_string(outdoor))["sprite"];
  a.PressGenerator();
  EXPECT_EQ(s.Node("**/imageActivityGenerator/[0]")["sprite"], lastOutdoor);
  EXPECT_EQ(PieceState(s.Dump(), 1, outdoor), "Unlocked");

  s.Restart();
  a.OpenPage();
  // The generator is not pressed after the restart. The loose piece must come from its saved
  // "Unlocked" record.
  const Json view = a.OpenActivity(1);
  EXPECT_EQ(view["loose"], 1) << "the made piece comes back, free";
  EXPECT_EQ(view["placed"], outdoor - 1);
  EXPECT_EQ(s.Node("**/imageActivityGenerator/[0]")["sprite"], lastOutdoor);
  const Json placed = a.DropAt(a.Place(kOutdoor, outdoor));
  EXPECT_EQ(PieceState(placed, 1, outdoor), "Finished");
  // Record N + 1 belongs to the first indoor piece. A count that is off by one at the border would
  // show here.
  EXPECT_EQ(PieceState(placed, 1, outdoor + 1), "Locked") << "no indoor record moves with it";
  EXPECT_EQ(s.Node(kOutdoor + "/door")["sprite"], "fitmentActivity01Door");
}

TEST(ActivitiesE2E, AFinishedActivitysRemovedRecordsLeaveTheNextActivitysPiecesInPlace) {
  // Two open activities put two groups of records into the shared list, which is what this test
  // needs.
  auto edit = [](const std::string& table, Json& doc) {
    if (table != "FitmentActivityData") return;
    doc[0]["FitmentActivityLocked"] = true;
    doc[1]["FitmentActivityLocked"] = true;
  };
  PlaySession s(3, edit);
  ASSERT_TRUE(s.Started());
  Activities a(s);
  a.OpenPage();  // both open tiles make their records, activity 1's first
  const Json view = a.OpenActivity(1);
  a.Build(kOutdoor, view["outdoor"]);
  s.Send("tap " + kOutdoor + "/door");
  s.Send("wait 0.3");
  // The counts come from the view read before the door was used. They still hold, as the number of
  // pieces does not change with building.
  a.Build(kIndoor, view["indoorPieces"]);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  s.Send("tap **/btnFitmentWinBack");
  s.Send("wait 0.3");
  const Json cleared = s.Dump();
  ASSERT_EQ(cleared["decoration"]["activities"][0]["finished"], true);
  // With activity 1's records gone, those of activity 2 move to the front of the list. Code that
  // kept old positions would now mark the wrong piece, which the drop below would reveal.
  for (const auto& r : cleared["decoration"]["activityPieces"]) EXPECT_EQ(r["activity"], 2);

  a.OpenActivity(2);
  a.PressGenerator();
  const Json placed = a.DropAt(a.Place("**/buildingActivityGenerator/FitmentActivity02Outdoor", 1));
  int finished = 0;
  // Counts over the whole list, so a second record finished by mistake fails even though the right
  // one is finished too.
  for (const auto& r : placed["decoration"]["activityPieces"]) finished += r["state"] == "Finished";
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(PieceState(placed, 2, 1), "Finished");
  // Only activity 2 has records left, so the list's length is the total on its tile.
  EXPECT_EQ(a.TileText(2), "1/" + std::to_string(placed["decoration"]["activityPieces"].size()));
}

}  // namespace
}  // namespace activitiese2e
