// No refused tap is silent: each tap the game turns down shows a short tip
// that says why (and how the thing opens), through the real binary.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "play_session.h"

namespace playe2e {
namespace {

Json PackagedTable(const std::string& name) {
  std::ifstream in(std::filesystem::path(STOWLARK_BINARY).parent_path() / "assets" / "tables" / (name + ".json"));
  return Json::parse(in, nullptr, false);
}

// Every active node on the panel layers (and under `extra`, a path) that
// shows `text`.
int ShownWithText(PlaySession& s, const std::string& text, const char* extra) {
  std::vector<std::string> where = {"Common", "Popup", "Top"};
  if (extra) where.push_back(extra);
  int found = 0;
  for (const std::string& subtree : where)
    for (const auto& node : s.Nodes(subtree))
      if (node["active"] == true && node["text"].is_string() && node["text"] == text) ++found;
  return found;
}

void OpenMenu(PlaySession& s) {
  s.Send("wait 1");
  s.Send("tap **/btnStartPanelStart");
  s.Send("wait 1");
}

// The generator until no open box has room (one kind only, so nothing is
// stuck: every full box can be packed).
void FillEveryBox(PlaySession& s) {
  for (int guard = 0; guard < 30; ++guard) {
    const Json board = s.Dump();
    bool room = false;
    for (int b = 0; b < BoxCount(board); ++b)
      if (State(board, b) == "Unlocked" && Kinds(board, b).size() < 10) room = true;
    if (!room) return;
    s.Send("tap **/btnLaundryBag");
    s.Send("wait 1");
  }
  ADD_FAILURE() << "the boxes never filled: " << s.Dump()["board"].dump();
}

// Gathers the tiles (one kind) into the first open boxes, so that a
// shuffle finds them as it would leave them.
void GatherTiles(PlaySession& s) {
  PlayDriver d(s);
  d.board = s.Dump();
  const std::vector<int> open = d.OpenBoxes();
  for (size_t t = 0; t < open.size(); ++t)
    for (size_t from = t + 1; from < open.size(); ++from)
      while (d.Count(open[from]) > 0 && d.Count(open[t]) < 10) {
        d.TapBox(open[from]);
        d.TapBox(open[t], 0.6);
      }
}

struct Refusal {
  const char* what;
  TableEdit edit;
  std::function<void(PlaySession&)> reach;  // to the screen of the refusal
  std::string tap;                           // the refused tap
  std::function<std::string()> tip;          // what it says
  bool saidBeforeTheTap = false;             // a label that says it all along
  const char* tipCopy = nullptr;             // a tip copied outside the panel layers, once it shows
};

// The play screen's tips go over the whole UI root.
constexpr const char* kPlayTip = "**/tipsText(Clone)";

std::ostream& operator<<(std::ostream& out, const Refusal& r) { return out << r.what; }

// Only one kind of tile comes: shuffling changes nothing, and full boxes
// can always be packed.
void OneKind(const std::string& table, Json& doc) { EditFirstRow(table, doc, "CurrentMaxNumber", 1); }

std::string SmallLevelsOfLevelOne() {
  int n = 0;
  for (const auto& row : PackagedTable("StorageItemLevelConfig")) n += row["LevelId"] == 1;
  return std::to_string(n);
}

std::string FirstActivityName() {
  return PackagedTable("FitmentActivityConfig")[0]["FitmentActivityBuildingName"].get<std::string>();
}

class RefusalTipsE2E : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusalTipsE2E, TheRefusedTapShowsItsTip) {
  const Refusal& r = GetParam();
  PlaySession s(3, r.edit);
  ASSERT_TRUE(s.Started());
  OpenMenu(s);
  r.reach(s);
  const Json before = s.Dump();
  const std::string tip = r.tip();
  if (!r.saidBeforeTheTap) ASSERT_EQ(ShownWithText(s, tip, nullptr), 0) << "not before the tap";
  s.Send("tap " + r.tap);
  s.Send("wait 0.3");
  EXPECT_GE(ShownWithText(s, tip, r.tipCopy), 1) << tip;
  EXPECT_EQ(s.Dump()["player"], before["player"]) << "a refused tap takes and gives nothing";
}

const Refusal kRefusals[] = {
    {"shop price",
     [](const std::string& table, Json& doc) { EditSlot(table, doc, 3, 0); },  // no coins
     [](PlaySession& s) {
       s.Send("tap **/btnShop");
       s.Send("wait 0.5");
     },
     "**/propCommodity/[0]/btnPurchase", [] { return std::string("金币不足"); }},
    {"locked album card", {},
     [](PlaySession& s) {
       s.Send("tap **/btnIllustrated");
       s.Send("wait 0.5");
     },
     "**/CharacterGeneratorContent/[1]/normalFrame", [] { return std::string("通关第2关解锁"); }},
    {"the menu's gift", {}, [](PlaySession&) {}, "**/mysteryBoxSpot",
     [] { return "再过" + SmallLevelsOfLevelOne() + "小关，到图鉴里开盲盒"; }},
    {"generator with every box full", OneKind,
     [](PlaySession& s) {
       s.Send("tap **/btnStart");
       s.Send("wait 1.5");
       FillEveryBox(s);
     },
     "**/btnLaundryBag", [] { return std::string("盒子都满了"); }, false, kPlayTip},
    // The tile names the activity and how it opens; the tap asks for the
    // advert.
    {"locked activity tile", {},
     [](PlaySession& s) {
       s.Send("tap **/btnFitment");
       s.Send("wait 0.6");
       s.Send("tap **/btnActivities");
       s.Send("wait 0.3");
     },
     "**/activityBuildingPageGenerator/activityBuildingPageExample(Clone)[0]/activityBuildingPageImage",
     [] { return FirstActivityName() + " · 看广告解锁"; }, true},
    {"shuffle that changes nothing", OneKind,
     [](PlaySession& s) {
       s.Send("tap **/btnStart");
       s.Send("wait 1.5");
       GatherTiles(s);
     },
     "**/resetProp", [] { return std::string("现在自动排列不会有变化"); }, false, kPlayTip},
};

INSTANTIATE_TEST_SUITE_P(EveryRefusal, RefusalTipsE2E, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) {
                           std::string name;
                           for (char c : std::string(info.param.what)) name += std::isalnum(c) ? c : '_';
                           return name;
                         });

}  // namespace
}  // namespace playe2e
