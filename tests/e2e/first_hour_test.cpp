// A new player's first hour through the real binary, from a fresh data
// folder: the tutorial's nine steps over small levels 1-1 to 1-3 with their
// win panels, then the menu's screens: decoration with a set view and a
// dragged piece, the shop, the album, settings with a gift code, free coins
// and free fragments. Each stop checks that its screen is up and saves a
// screenshot to first-hour/<width>x<height>/ in the run's screenshot folder,
// for a tall, a wide and a short window in both languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "guide_pupil.h"
#include "play_session.h"

namespace firsthour {

using guidee2e::Pupil;
using playe2e::Json;
using playe2e::PlaySession;
using playe2e::WindowSize;

// The panel on top of the open ones that is shown.
std::string TopPanel(const Json& state) {
  std::string top;
  for (const Json& p : state["panels"])
    if (p["shown"] == true) top = p["name"];
  return top;
}

bool Shown(const Json& state, const std::string& panel) {
  for (const Json& p : state["panels"])
    if (p["name"] == panel && p["shown"] == true) return true;
  return false;
}

// The walk's stops: each names the screen it expects and leaves a picture.
class Walk {
 public:
  Walk(PlaySession& s, WindowSize size, std::string language) : s_(s), language_(std::move(language)) {
    dir_ = std::filesystem::path(STOWLARK_SCREENSHOT_DIR) / "first-hour" /
           (std::to_string(size.w) + "x" + std::to_string(size.h));
    std::filesystem::create_directories(dir_);
    // Pictures of an earlier run whose stops differed would mislead.
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      if (entry.path().filename().string().rfind(language_ + "_", 0) == 0) std::filesystem::remove(entry.path());
  }

  void Send(const std::string& line) { s_.Send(line); }
  void Tap(const std::string& path, double waitSec = 0.4) {
    s_.Send("tap " + path);
    s_.Send("wait " + std::to_string(waitSec));
  }
  // A stop at `name`, where `screen` is up (a panel's name, or the path of
  // a node that must be active); the state there.
  Json Stop(const std::string& name, const std::string& screen) {
    const Json state = s_.Dump();
    EXPECT_TRUE(state.is_object()) << "the game stopped before " << name << ": " << s_.LastError();
    if (!state.is_object()) return state;
    if (screen.rfind("**/", 0) == 0)
      EXPECT_EQ(s_.Node(screen)["active"], true) << name << ": " << screen << " is not up";
    else
      EXPECT_TRUE(Shown(state, screen)) << name << ": " << screen << " is not up (top: " << TopPanel(state) << ")";
    char number[8];
    std::snprintf(number, sizeof number, "%02d", ++count_);
    const std::string shot = (dir_ / (language_ + "_" + number + "_" + name + ".png")).string();
    std::filesystem::remove(shot);
    s_.Send("shot " + shot);
    s_.Dump();  // the shot is written before the answer
    EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
    return state;
  }

 private:
  PlaySession& s_;
  std::string language_;
  std::filesystem::path dir_;
  int count_ = 0;
};

// One tutorial step: its first line typed out, then its pointing phase.
Json Step(Pupil& p, Walk& w, int id, const std::string& panel) {
  p.WaitForStep(id);
  w.Send("wait 1.2");
  const Json line = w.Stop("step" + std::to_string(id) + "_line", "GuidePanel");
  EXPECT_FALSE(line["guide"]["line"].get<std::string>().empty()) << "step " << id << " says something";
  const Json g = p.ReadLines();
  if (g["open"] == true) w.Stop("step" + std::to_string(id) + "_point", panel);
  return g;
}

using Param = std::tuple<WindowSize, std::string>;

class FirstHourE2E : public ::testing::TestWithParam<Param> {};

INSTANTIATE_TEST_SUITE_P(Windows, FirstHourE2E,
                         ::testing::Combine(::testing::Values(WindowSize{405, 877}, WindowSize{1000, 700},
                                                              WindowSize{360, 640}),
                                            ::testing::Values("zh", "en")),
                         [](const auto& info) {
                           const WindowSize size = std::get<0>(info.param);
                           return std::to_string(size.w) + "x" + std::to_string(size.h) + "_" + std::get<1>(info.param);
                         });

TEST_P(FirstHourE2E, FromAFreshFolderThroughTheTutorialAndEveryMenuScreen) {
  const auto [size, language] = GetParam();
  PlaySession s(3, {}, testsupport::Player::New, language, size);
  ASSERT_TRUE(s.Started());
  Walk w(s, size, language);
  Pupil p(s);

  // The tutorial: 1-1 (steps 1 to 4), 1-2 (5, 6), 1-3 (7 to 9).
  w.Send("wait 1");
  w.Stop("title", "StartPanel");
  w.Tap("**/btnStartPanelStart", 1.2);
  Json g = Step(p, w, 1, "MainPanel");
  EXPECT_EQ(g["target"], "btnStart");
  w.Tap("**/btnStart", 1.5);
  g = Step(p, w, 2, "StoragePanel");
  EXPECT_EQ(g["target"], "btnLaundryBag");
  for (int i = 0; i < 60 && p.Guide()["guideId"] != 3; ++i) w.Tap("**/btnLaundryBag", 0.6);
  g = Step(p, w, 3, "StoragePanel");
  EXPECT_EQ(g["target"], "btnStorageBag");
  w.Tap("**/btnStorageBag", 1.5);
  ASSERT_TRUE(p.PlayToWin()) << "small level 1-1";
  g = Step(p, w, 4, "**/winFrame");
  EXPECT_EQ(g["target"], "btnNextStage");
  EXPECT_EQ(s.Dump()["player"]["CurrentSmallLevel"], 1) << "the win panel of 1-1";
  w.Tap("**/btnNextStage", 1.0);
  g = Step(p, w, 5, "StoragePanel");
  EXPECT_EQ(g["target"], "btnLaundryBag");
  p.PlayUntilReady(2);
  w.Send("wait 0.3");
  EXPECT_EQ(p.Guide()["target"], "btnStorageBag") << "two full boxes: the Done button";
  w.Stop("step5_two_ready", "StoragePanel");
  w.Tap("**/btnStorageBag", 1.5);
  ASSERT_TRUE(p.PlayToWin()) << "small level 1-2";
  g = Step(p, w, 6, "**/winFrame");
  EXPECT_EQ(s.Dump()["player"]["CurrentSmallLevel"], 2) << "the win panel of 1-2";
  w.Tap("**/btnNextStage", 1.0);
  g = Step(p, w, 7, "StoragePanel");
  p.PlayUntilReady(3);
  w.Send("wait 0.3");
  w.Stop("step7_three_ready", "StoragePanel");
  w.Tap("**/btnStorageBag", 1.5);
  g = Step(p, w, 8, "StoragePanel");
  const int boxes = static_cast<int>(s.Dump()["board"]["boxes"].size());
  for (const int box : {boxes - 1, boxes - 2, boxes - 2, 0}) w.Tap("**/storageBox" + std::to_string(box), 0.3);
  g = Step(p, w, 9, "StoragePanel");
  w.Send("wait 0.5");
  Json state = w.Stop("tutorial_done", "StoragePanel");
  EXPECT_EQ(state["guide"]["open"], false);
  EXPECT_EQ(state["prefs"]["IsNewPlayer"], 0);
  EXPECT_EQ(state["playScreen"]["selectedBox"], -1);

  // Home through the pause panel.
  w.Tap("**/btnPause", 0.5);
  w.Stop("pause", "**/pauseFrame");
  w.Tap("**/backHomeButton", 1.5);
  state = w.Stop("menu", "MainPanel");
  const int fragments = state["player"]["Decoration"];
  ASSERT_GT(fragments, 0) << "the wins paid fragments";

  // Decoration: a set view, a bought piece dragged onto its place.
  w.Tap("**/btnFitment", 0.6);
  w.Stop("decoration", "FitmentPanel");
  w.Tap("**/buildingGenerator/buildingExample(Clone)[0]/FitmentBuilding01", 0.4);
  w.Stop("decoration_set", "FitmentPanel");
  w.Tap("**/btnGeneratorBuilding", 0.6);
  state = w.Stop("decoration_piece", "FitmentPanel");
  EXPECT_EQ(state["player"]["Decoration"], fragments - 1) << "a piece costs one fragment";
  const Json slot = s.Node("**/viewBuilding/buildingGenerator/FitmentBuilding01/piece1")["rect"];
  ASSERT_TRUE(slot.is_object());
  w.Send("drag **/imageGenerator/[0] " + std::to_string(slot["x"].get<double>() + slot["w"].get<double>() / 2) + " " +
         std::to_string(slot["y"].get<double>() + slot["h"].get<double>() / 2));
  w.Send("wait 0.6");
  state = w.Stop("decoration_placed", "FitmentPanel");
  EXPECT_EQ(state["decoration"]["view"]["loose"], 0) << "the dragged piece is placed";
  w.Tap("**/btnfitmentPlayBack", 0.4);
  w.Tap("**/btnfitmentBack", 0.8);
  w.Stop("menu_after_decoration", "MainPanel");

  // The shop and the album.
  w.Tap("**/btnShop", 0.5);
  w.Stop("shop", "ShopPanel");
  w.Tap("**/ShopPanel/shopFrame/btnClose", 0.5);
  w.Tap("**/btnIllustrated", 0.5);
  w.Stop("album", "IllustratedPanel");
  // Level 1 is not cleared yet: its card says when it opens.
  w.Tap("**/CharacterGeneratorContent/[0]/normalFrame", 0.4);
  w.Stop("album_locked_card", "IllustratedPanel");
  w.Tap("**/IllustratedPanel/btnClose", 0.5);

  // Settings with a gift code.
  Json codes;
  std::ifstream(std::filesystem::path(STOWLARK_BINARY).parent_path() / "assets" / "tables" / "SDKConfig.json") >> codes;
  ASSERT_TRUE(codes.is_array() && !codes.empty());
  w.Tap("**/btnSet", 0.5);
  state = w.Stop("settings", "SetPanel");
  const Json before = state["player"];
  w.Tap("**/btnCDKEYFrame", 0.4);
  w.Tap("**/inputFrame", 0.1);
  w.Send("type " + codes[0]["SDKString"].get<std::string>());
  w.Stop("settings_code", "SetPanel");
  w.Tap("**/btnRedeemSure", 0.4);
  w.Stop("settings_code_reward", "SetPanel");
  w.Tap("**/btnCDKGetAward", 1.5);
  state = s.Dump();
  EXPECT_NE(state["player"], before) << "the code paid its reward";
  w.Tap("**/btnRedeemClose", 0.4);
  w.Tap("**/SetPanel/panel/btnClose", 0.5);
  w.Stop("menu_after_settings", "MainPanel");

  // Free coins through an advert, then free fragments.
  const int coins = s.Dump()["player"]["Coin"];
  w.Tap("**/btnGetCoin", 0.5);
  w.Stop("get_coin", "GetCoinPanel");
  w.Tap("**/btnGetCoinBuy", 0.4);
  w.Stop("get_coin_ask", "SmallTipsPanel");
  w.Tap("**/btnTipsAdd", 1.0);
  w.Stop("get_coin_advert", "**/DemoAdScreen");
  w.Send("wait 5.5");
  w.Tap("**/btnAdClose", 1.5);
  state = w.Stop("get_coin_paid", "GetCoinPanel");
  EXPECT_GT(state["player"]["Coin"].get<int>(), coins) << "the advert paid coins";
  w.Tap("**/btnGetCoinClose", 0.5);
  w.Tap("**/btnGetDecoration", 0.5);
  w.Stop("get_decoration", "GetDecorationPanel");
  w.Tap("**/btnGetDecorationClose", 0.5);
  w.Stop("menu_at_the_end", "MainPanel");
}

}  // namespace firsthour
