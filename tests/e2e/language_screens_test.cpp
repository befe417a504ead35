// Every screen in every language the game speaks, through the real binary:
// a screenshot of each goes to the run's screenshot folder (one subfolder
// per language), and in English no text a player can see on it holds a
// Chinese character.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "levelend_player.h"
#include "play_session.h"

namespace {

using levelende2e::GreedyPlayer;
using playe2e::Json;
using playe2e::PlaySession;

// Whether a UTF-8 text holds a CJK ideograph or CJK punctuation.
bool HoldsChinese(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    const int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    if (length == 3 && i + 2 < text.size()) {
      const uint32_t cp = (uint32_t(c & 0x0F) << 12) | (uint32_t(text[i + 1] & 0x3F) << 6) | uint32_t(text[i + 2] & 0x3F);
      if ((cp >= 0x3000 && cp <= 0x303F) || (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF)) return true;
    }
    i += size_t(length);
  }
  return false;
}

// Stops at screens of one session: shoots each and lists the texts shown
// on it that are not in the session's language.
class Tour {
 public:
  Tour(PlaySession& s, std::string language) : s_(s), language_(std::move(language)) {
    dir_ = std::filesystem::path(STOWLARK_SCREENSHOT_DIR) / language_;
    std::filesystem::create_directories(dir_);
  }

  void Send(const std::string& line) { s_.Send(line); }
  void Tap(const std::string& path, double waitSec = 0.4) {
    s_.Send("tap " + path);
    s_.Send("wait " + std::to_string(waitSec));
  }
  // The screen as it is now, named `name`.
  void Stop(const std::string& name) {
    if (stopped_) return;
    const Json state = s_.Dump();
    if (!state.is_object()) {
      stopped_ = true;
      FAIL() << "the game stopped before " << name << ": " << s_.LastError();
    }
    const std::string shot = (dir_ / (name + ".png")).string();
    std::filesystem::remove(shot);
    s_.Send("shot " + shot);
    s_.Dump();  // the shot is written before the answer
    EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
    shots_.push_back(name);
    if (language_ == "zh") return;
    for (const char* layer : {"Background", "Common", "Popup", "Top"})
      for (const Json& node : s_.Nodes(layer)) {
        if (node.value("active", false) != true || !node.contains("text") || !node["text"].is_string()) continue;
        const std::string text = node["text"];
        if (HoldsChinese(text)) untranslated_.push_back(name + ": " + node.value("path", "") + ": \"" + text + "\"");
      }
  }
  const std::vector<std::string>& Untranslated() const { return untranslated_; }

 private:
  PlaySession& s_;
  std::string language_;
  std::filesystem::path dir_;
  std::vector<std::string> shots_, untranslated_;
  bool stopped_ = false;
};

bool Shown(PlaySession& s, const std::string& panel) {
  const Json state = s.Dump();  // kept: the loop reads into it
  for (const Json& p : state["panels"])
    if (p["name"] == panel && p["shown"] == true) return true;
  return false;
}

class LanguageScreensE2E : public ::testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Languages, LanguageScreensE2E, ::testing::Values("zh", "en"),
                         [](const auto& info) { return info.param; });

TEST_P(LanguageScreensE2E, TheMenusAndPanelsAroundThePlay) {
  PlaySession s(3, {}, testsupport::Player::Returning, GetParam());
  ASSERT_TRUE(s.Started());
  s.Dump();
  // The first level cleared: the album shows its card in colour.
  std::ofstream(s.Dir() / "data" / "LevelData.json") << R"([{"LevelID":1,"LevelLocked":true}])";
  s.Restart();
  Tour t(s, GetParam());
  t.Send("wait 1");
  t.Stop("title");
  t.Tap("**/btnStartPanelStart", 1.0);
  t.Stop("menu");
  t.Tap("**/btnSet", 0.5);
  t.Stop("settings");
  t.Tap("**/btnCDKEYFrame");
  t.Tap("**/inputFrame", 0.1);
  t.Send("type abc");
  t.Tap("**/btnRedeemSure", 0.3);
  t.Stop("settings_wrong_code");
  t.Send("wait 1.2");
  t.Send("tapat 360 1500");
  t.Tap("**/btnSpecialThanks", 0.3);
  t.Stop("settings_credits");
  t.Tap("**/btnThanksDarkBG", 0.3);
  t.Tap("**/btnClose", 0.5);
  t.Tap("**/btnShop", 0.5);
  t.Stop("shop");
  t.Tap("**/btnClose", 0.5);
  t.Tap("**/btnGetCoin", 0.5);
  t.Stop("get_coin");
  t.Tap("**/btnGetCoinBuy", 0.3);
  t.Stop("advert_tips");
  t.Tap("**/btnTipsAdd", 1.0);
  t.Stop("advert");
  t.Send("wait 5.5");
  t.Stop("advert_done");
  // The paid advert's question closes by itself.
  t.Tap("**/btnAdClose", 1.5);
  t.Tap("**/btnGetCoinClose", 0.4);
  t.Tap("**/btnGetDecoration", 0.5);
  t.Stop("get_decoration");
  t.Tap("**/btnGetDecorationClose", 0.5);
  t.Tap("**/btnIllustrated", 0.5);
  t.Stop("album");
  t.Tap("**/CharacterGeneratorContent/[0]/normalFrame", 0.3);
  t.Stop("album_details");
  t.Tap("**/btnMysteryBox", 0.3);
  t.Stop("album_mystery_boxes");
  t.Tap("**/btnClose", 0.2);
  t.Tap("**/btnClose", 0.3);
  t.Tap("**/btnFitment", 0.6);
  t.Stop("decoration");
  t.Tap("**/buildingGenerator/buildingExample(Clone)[0]/FitmentBuilding01", 0.3);
  t.Stop("decoration_set");
  t.Tap("**/btnGeneratorBuilding", 0.6);
  t.Stop("decoration_set_piece");
  t.Send("key back");  // the fragments offer
  t.Send("wait 0.4");
  t.Tap("**/btnfitmentPlayBack", 0.3);
  t.Tap("**/btnActivities", 0.3);
  t.Stop("activities");
  t.Tap("**/btnfitmentBack", 0.6);
  // Back from the decoration screen's views to the menu, then its quit question.
  for (int i = 0; i < 4 && !Shown(s, "QuitConfirmPanel"); ++i) {
    t.Send("key back");
    t.Send("wait 0.4");
  }
  ASSERT_TRUE(Shown(s, "QuitConfirmPanel")) << s.LastError();
  t.Stop("quit_confirm");
  t.Tap("**/btnQuitCancel", 0.4);
  t.Tap("**/btnStart", 1.5);
  t.Stop("play");
  t.Tap("**/cueProp", 0.5);  // no hint time left: the offer to buy some
  t.Stop("prop_offer");
  t.Send("key back");
  t.Send("wait 0.4");
  t.Tap("**/btnHelp", 0.4);
  t.Stop("help");
  t.Tap("**/btnHelpClose", 0.4);
  t.Tap("**/btnPause", 0.4);
  t.Stop("pause");
  t.Tap("**/restGameButton", 0.4);
  t.Stop("reset_confirm");
  t.Send("key back");
  t.Send("wait 0.4");
  t.Send("key back");
  t.Send("wait 0.4");
  Json state;
  ASSERT_TRUE(GreedyPlayer(s).PlayToWin(state));
  t.Send("wait 1.5");
  t.Stop("win");
  for (const std::string& line : t.Untranslated()) ADD_FAILURE() << line;
}

// The tutorial's nine steps for a new player, each shot at its first line.
class TourPupil {
 public:
  TourPupil(PlaySession& s, Tour& t) : s_(s), t_(t), greedy_(s) {}

  Json Guide() { return s_.Dump()["guide"]; }
  void Step(int id) {
    Json g;
    for (int i = 0; i < 20; ++i) {
      s_.Send("wait 0.6");
      g = Guide();
      if (g["open"] == true && g["guideId"] == id && g["dialogueShown"] == true) break;
    }
    ASSERT_EQ(g["guideId"], id);
    s_.Send("wait 1.5");  // the line typed out
    t_.Stop("tutorial_step" + std::to_string(id));
    for (int i = 0; i < 10 && g["open"] == true && g["dialogueShown"] == true; ++i) {
      t_.Tap("**/dialogueFrameIMG", 0.6);
      g = Guide();
    }
  }
  // Moves and generator presses, no Done press, until `ready` boxes can be packed.
  void PlayUntilReady(size_t ready) {
    for (int i = 0; i < 300; ++i) {
      Json state = s_.Dump();
      if (state["board"]["canLevelUp"].size() >= ready) break;
      state["board"]["canLevelUp"] = Json::array();  // the mask keeps the Done button out of reach
      greedy_.Act(state);
    }
  }
  bool PlayToWin() {
    Json state;
    return greedy_.PlayToWin(state);
  }

 private:
  PlaySession& s_;
  Tour& t_;
  GreedyPlayer greedy_;
};

TEST_P(LanguageScreensE2E, TheTutorialsNineSteps) {
  PlaySession s(3, {}, testsupport::Player::New, GetParam());
  ASSERT_TRUE(s.Started());
  Tour t(s, GetParam());
  TourPupil p(s, t);
  t.Send("wait 1");
  t.Tap("**/btnStartPanelStart", 1.2);
  p.Step(1);
  t.Tap("**/btnStart", 1.5);
  p.Step(2);
  for (int i = 0; i < 60 && p.Guide()["guideId"] != 3; ++i) t.Tap("**/btnLaundryBag", 0.6);
  p.Step(3);
  t.Tap("**/btnStorageBag", 1.5);
  ASSERT_TRUE(p.PlayToWin());
  p.Step(4);
  t.Tap("**/btnNextStage", 1.0);
  p.Step(5);
  p.PlayUntilReady(2);
  t.Tap("**/btnStorageBag", 0.35);
  t.Stop("pack_two_boxes");  // the badge of two boxes packed at once
  t.Send("wait 1.2");
  ASSERT_TRUE(p.PlayToWin());
  p.Step(6);
  t.Tap("**/btnNextStage", 1.0);
  p.Step(7);
  p.PlayUntilReady(3);
  t.Tap("**/btnStorageBag", 1.5);
  p.Step(8);
  const int boxes = static_cast<int>(s.Dump()["board"]["boxes"].size());
  for (int box : {boxes - 1, boxes - 2, boxes - 2, 0}) t.Tap("**/storageBox" + std::to_string(box), 0.3);
  p.Step(9);
  for (const std::string& line : t.Untranslated()) ADD_FAILURE() << line;
}

}  // namespace
