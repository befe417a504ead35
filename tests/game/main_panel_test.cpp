/*
 * Opens the main menu in a test host and compares what its nodes show with the player's data, the
 * level table and the tapped buttons. Changing a slot notifies the open menu, so the tests set a
 * value and read the texts and sprites straight after, or run the clock where an animation is
 * involved. A listener records the names of requested screens, and this works without any screen
 * registered; tests that need the real panels call InstallScreens before the tap. The menu ignores
 * taps while it opens, so the button tests first let that time pass.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <charconv>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/LevelSystem.h"
#include "core/PlayerDataSystem.h"
#include "engine/assets/Animator.h"
#include "engine/platform/Language.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text2DOutline.h"
#include "play/StoragePanel.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"
#include "shell/DailyAdvertPanel.h"
#include "shell/MainPanel.h"
#include "play/PlayLayer.h"
#include "shell/ShellLayer.h"
#include "shell/StartPanel.h"
#include "view_fixture.h"

namespace {

using engine::AudioService;
using engine::Node;
using engine::PanelService;
using testsupport::Part;
using stowlark::MainPanel;
using stowlark::PlayerDataSystem;
using stowlark::PlayerType;
using stowlark::StoragePlaySystem;
using stowlark::UIViewSystem;

// Fixture for the menu tests: records requested screens in requests_ and offers readers for the
// menu's nodes. The panel service is a shared instance, so TearDown has to undo what a test
// registered there.
class MainMenu : public gametest::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    PanelService::Instance().openRequested.AddListener([this](const std::string& s) { requests_.push_back(s); });
  }
  void TearDown() override {
    PanelService::Instance().ClearRegistry();
    ViewFixture::TearDown();
  }
  // Opens the menu for a returning player (no tutorial) unless asked.
  MainPanel& OpenMenu(bool newPlayer = false) {
    // Written before Open, because the menu asks for the tutorial as it opens.
    engine::Preferences::SetInt("IsNewPlayer", newPlayer ? 1 : 0);
    MainPanel* panel = MainPanel::Open();
    EXPECT_NE(panel, nullptr);
    host_.Step();
    return *panel;
  }
  // The play and shell layers' panels, registered by name.
  static void InstallScreens() {
    stowlark::RegisterPlayLayer();
    stowlark::RegisterShellLayer();
  }
  engine::BindableProperty<int>& Slot(PlayerType t) { return System<PlayerDataSystem>().Price(t); }

  static std::string TextOf(const Node* n) { return n->GetComponent<engine::Text>()->text; }
  static std::string SpriteOf(const Node* n) { return n->GetComponent<engine::Image>()->sprite; }
  // Gives -1 unless the whole text is one integer: "120" reads as 120, while "12a" and an empty
  // text give -1. Callers can thus tell a half-written counter from a number.
  static int NumberOf(const Node* n) {
    const std::string s = TextOf(n);
    int v = -1;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() ? v : -1;
  }
  std::vector<Node*> Entries(const MainPanel& p) const { return LiveChildren(*Part(p, "levelGenerator")); }
  float SliderValue(const MainPanel& p) const { return Part(p, "Slider")->GetComponent<engine::Slider>()->Value(); }

  std::vector<std::string> requests_;
};

TEST_F(MainMenu, ShowsTheCurrentLevelsCharacterLineAndMysteryBox) {
  MainPanel& p = OpenMenu();
  const stowlark::LevelConfig& row = System<stowlark::LevelSystem>().LevelConfig.at(1);
  EXPECT_EQ(TextOf(Part(p, "characterName")), row.LevelName);
  EXPECT_EQ(SpriteOf(Part(p, "character")), row.CharacterImageAddress);
  EXPECT_EQ(TextOf(Part(p, "dialogText")), row.CharacterTalkInfo);
  EXPECT_EQ(SpriteOf(Part(p, "mysteryBox")), row.MysteryBoxAddress);
  // Without this, an empty table entry would match an empty bubble and prove nothing.
  EXPECT_FALSE(row.CharacterTalkInfo.empty());
  auto* animator = Part(p, "character")->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_TRUE(animator->IsPlaying());
  EXPECT_EQ(animator->CurrentClip(), animator->clip);
  EXPECT_TRUE(requests_.empty()) << "a returning player gets no tutorial";
}

TEST_F(MainMenu, SpeechBubblePopsWithEveryShow) {
  MainPanel& p = OpenMenu();
  // One frame has run since the menu opened, so the bubble may have begun to grow; an exact 0 is
  // expected only where no frame lies between, as after Show below.
  EXPECT_LT(Part(p, "dialogBox")->localScale.x, 0.5f) << "it starts from nothing";
  host_.Advance(MainPanel::kBubblePopSec);
  EXPECT_NEAR(Part(p, "dialogBox")->localScale.x, 1.0f, 1e-4f);
  p.Hide();
  p.Show();
  EXPECT_EQ(Part(p, "dialogBox")->localScale.x, 0.0f);
  host_.Advance(0.1);
  EXPECT_GT(Part(p, "dialogBox")->localScale.x, 0.5f) << "out-elastic overshoots early";
  // Together with the 0.1 s above this makes half a second, enough for the bounce to settle.
  host_.Advance(0.4);
  EXPECT_NEAR(Part(p, "dialogBox")->localScale.x, 1.0f, 1e-4f);
}

TEST_F(MainMenu, SpeechBubblePopsEachTimeAScreenOverTheMenuCloses) {
  // The same screen comes twice to show that the pop is repeated with each close. The quit
  // question is the exception: closing it leaves the bubble at full size.
  const struct {
    const char* how;
    std::function<void(MainPanel&)> open;
    const char* screen;
    bool pops;
  } cases[] = {
      {"a screen it opened", [this](MainPanel& p) { Tap(*Part(p, "btnGetCoin")); }, "GetCoinPanel", true},
      {"again", [this](MainPanel& p) { Tap(*Part(p, "btnGetCoin")); }, "GetCoinPanel", true},
      {"a question over it", [](MainPanel&) { PanelService::Instance().Input().Back(); }, "QuitConfirmPanel", false},
  };
  InstallScreens();
  MainPanel& p = OpenMenu();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    host_.Advance(1.0);
    c.open(p);
    engine::Panel* screen = PanelService::Instance().Get(c.screen);
    ASSERT_NE(screen, nullptr);
    host_.Advance(1.0);
    // Full size before the close is the baseline; otherwise a small bubble afterwards could be
    // left over from an earlier pop.
    ASSERT_NEAR(Part(p, "dialogBox")->localScale.x, 1.0f, 1e-4f);
    screen->Close();
    host_.Step();
    if (c.pops) EXPECT_LT(Part(p, "dialogBox")->localScale.x, 0.5f) << "it pops from nothing";
    else EXPECT_NEAR(Part(p, "dialogBox")->localScale.x, 1.0f, 1e-4f);
    host_.Advance(MainPanel::kBubblePopSec);
    EXPECT_NEAR(Part(p, "dialogBox")->localScale.x, 1.0f, 1e-4f);
  }
}

TEST_F(MainMenu, LevelBarMarksWonSmallLevelsAndTheSliderGrowsByATenth) {
  MainPanel& p = OpenMenu();
  auto& model = System<StoragePlaySystem>();
  // First, second, a jump and the last. At 4 the slider reads 0.4, entries 1 to 3 are won, 4 is
  // current and 5 to 10 are still locked.
  for (int small : {1, 2, 4, 10}) {
    Slot(PlayerType::CurrentSmallLevel).SetValue(small);
    // Fetched after the slot changes and indexed like the entries, so rows[i] belongs to small
    // level i + 1.
    const auto rows = model.GetCurrentLevelConfig();
    const auto entries = Entries(p);
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_NEAR(SliderValue(p), 0.1f * small, 1e-5f) << "small level " << small;
    EXPECT_EQ(TextOf(Part(p, "startLabel")), "开始 1-" + std::to_string(small)) << "the button names what it starts";
    for (size_t i = 0; i < entries.size(); ++i) {
      const int k = static_cast<int>(i) + 1;
      const bool won = k < small, current = k == small;
      Node* name = entries[i]->Find("levelName");
      auto* image = entries[i]->Find("levelImage")->GetComponent<engine::Image>();
      EXPECT_EQ(name->GetComponent<engine::Text>()->text, std::to_string(k));
      EXPECT_EQ(SpriteOf(entries[i]->Find("base")), won || current ? "baseUnlocked" : "baseLocked") << small << "/" << k;
      EXPECT_EQ(image->sprite, rows[i].ItemMaxAddress) << small << "/" << k;
      EXPECT_EQ(image->silhouette, !won && !current) << small << "/" << k << ": items ahead show their shape only";
      EXPECT_EQ(entries[i]->Find("currentMark")->ActiveSelf(), current) << small << "/" << k;
      EXPECT_EQ(entries[i]->localScale.x > 1.0f, current) << small << "/" << k;
      if (current) {
        // For the current entry only the difference from the locked colour is fixed; its exact
        // colours are left open and the checks below are skipped.
        EXPECT_NE(name->GetComponent<engine::Text>()->color, UIViewSystem::GetColor("#473f3b")) << "unlike those ahead";
        continue;
      }
      EXPECT_EQ(name->GetComponent<engine::Text>()->color, UIViewSystem::GetColor(won ? "#5a2e14" : "#473f3b"));
      EXPECT_EQ(name->GetComponent<engine::Text2DOutline>()->color,
                UIViewSystem::GetColor(won ? "#c98a4b" : "#645c57"));
    }
  }
}

TEST_F(MainMenu, TheStartButtonNamesTheSmallLevelInThePlayersLanguage) {
  MainPanel& p = OpenMenu();
  Slot(PlayerType::CurrentSmallLevel).SetValue(3);
  EXPECT_EQ(TextOf(Part(p, "startLabel")), "开始 1-3");
  // The locale files reach the asset folder only now, so the label above is the text shown without
  // them.
  std::filesystem::copy(packagedDir_ / "locale", assets_ / "locale", std::filesystem::copy_options::recursive);
  ASSERT_TRUE(engine::Language::Set("en"));
  // No slot changed in between: the language switch alone must rewrite the label.
  EXPECT_EQ(TextOf(Part(p, "startLabel")), "Play 1-3");
  Slot(PlayerType::CurrentSmallLevel).SetValue(4);
  EXPECT_EQ(TextOf(Part(p, "startLabel")), "Play 1-4");
  // The language is global state and would otherwise carry over into later tests.
  engine::Language::Reset();
}

TEST_F(MainMenu, LevelChangeShowsTheNewCharacterButLeavesTheBarAlone) {
  MainPanel& p = OpenMenu();
  Slot(PlayerType::CurrentLevel).SetValue(2);
  EXPECT_EQ(TextOf(Part(p, "characterName")), System<stowlark::LevelSystem>().LevelConfig.at(2).LevelName);
  EXPECT_EQ(SpriteOf(Part(p, "character")), "character_2");
  EXPECT_EQ(SpriteOf(Part(p, "mysteryBox")), "mysterybox_2");
  EXPECT_EQ(Part(p, "dialogBox")->localScale.x, 0.0f) << "the bubble pops again";
  // rfind with position 0 tests for a prefix. The label follows the small level slot, so after the
  // level change alone it still reads 1 and turns to 2-2 once the small level is set.
  EXPECT_EQ(TextOf(Part(p, "startLabel")).rfind("开始 1-", 0), 0u) << TextOf(Part(p, "startLabel"));
  Slot(PlayerType::CurrentSmallLevel).SetValue(2);
  EXPECT_EQ(TextOf(Part(p, "startLabel")), "开始 2-2");
  EXPECT_EQ(Entries(p)[0]->Find("levelName")->GetComponent<engine::Text>()->text, "1") << "the bar numbers its stages";
}

TEST_F(MainMenu, CountersCountUpThroughIntermediateValues) {
  MainPanel& p = OpenMenu();
  Slot(PlayerType::Coin).SetValue(120);
  host_.Advance(0.5);
  ASSERT_EQ(NumberOf(Part(p, "textCoinNumber")), 120);
  Slot(PlayerType::Coin).SetValue(320);
  Slot(PlayerType::Decoration).SetValue(7);
  std::vector<int> seen;
  for (int frame = 0; frame < 24; ++frame) {  // 0.4 s
    host_.Step();
    const int shown = NumberOf(Part(p, "textCoinNumber"));
    ASSERT_GE(shown, 0) << "the counter always holds a number";
    seen.push_back(shown);
  }
  EXPECT_EQ(seen.back(), 320);
  EXPECT_EQ(NumberOf(Part(p, "textDecorationFragmentsNumber")), 7);
  int between = 0;
  for (size_t i = 1; i < seen.size(); ++i) {
    // Values may repeat between frames but must not fall.
    EXPECT_GE(seen[i], seen[i - 1]);
    // Adds 1 for a value strictly between 120 and 320. At least ten such frames out of 24 rule out
    // a jump to the end value.
    between += seen[i] > 120 && seen[i] < 320;
  }
  EXPECT_GE(between, 10);
}

TEST_F(MainMenu, EveryButtonRequestsItsScreenAndMostPlayTheClickSound) {
  const struct {
    const char* button;
    const char* screen;
    bool clickSound;
  } cases[] = {{"btnSet", "SetPanel", true},
               {"btnIllustrated", "IllustratedPanel", true},
               {"btnShop", "ShopPanel", true},
               {"btnStart", "StoragePanel", true},
               {"btnFitment", "FitmentPanel", true},
               {"btnGetCoin", "GetCoinPanel", false},
               {"btnGetDecoration", "GetDecorationPanel", false}};
  // No screen is built: each tap only asks for its screen by name.
  PanelService::Instance().ClearRegistry();
  MainPanel& p = OpenMenu();
  host_.Advance(MainPanel::kOpeningSec);
  for (const auto& c : cases) {
    Node* button = p.Root().Find(std::string("**/") + c.button);
    ASSERT_NE(button, nullptr) << c.button;
    EXPECT_GE(button->WorldRect().w, 56.0f) << c.button;
    // Sounds and requests are cleared per button, so each comparison covers a single tap.
    AudioService::Instance().TakePlayedSounds();
    requests_.clear();
    Tap(*button);
    EXPECT_EQ(requests_, std::vector<std::string>{c.screen}) << c.button;
    EXPECT_EQ(AudioService::Instance().TakePlayedSounds(),
              c.clickSound ? std::vector<std::string>{"clickSound"} : std::vector<std::string>{})
        << c.button;
  }
}

TEST_F(MainMenu, StartSetsTheTargetFlagAndThePanelServiceOpensThePlayScreen) {
  InstallScreens();
  MainPanel& p = OpenMenu();
  host_.Advance(MainPanel::kOpeningSec);
  auto& model = System<StoragePlaySystem>();
  model.refreshTarget = false;
  bool flagWhenOpened = false;
  // Reads the flag at the moment of the request. Looked at after the tap it would prove less,
  // since the opened play screen can already have changed it.
  PanelService::Instance().openRequested.AddListener([&](const std::string&) { flagWhenOpened = model.refreshTarget; });
  Tap(*Part(p, "btnStart"));
  EXPECT_TRUE(flagWhenOpened);
  auto* play = PanelService::Instance().Get<stowlark::StoragePanel>();
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(play->IsShown());
  EXPECT_EQ(play->GetLayer(), engine::Layer::Common);
  EXPECT_NE(PanelService::Instance().Get<MainPanel>(), nullptr) << "the menu stays open underneath";
}

TEST_F(MainMenu, GetCoinButtonOpensTheGetCoinPanelAboveTheMenu) {
  InstallScreens();
  MainPanel& p = OpenMenu();
  host_.Advance(MainPanel::kOpeningSec);
  Tap(*Part(p, "btnGetCoin"));
  auto* coins = PanelService::Instance().Get<stowlark::GetCoinPanel>();
  ASSERT_NE(coins, nullptr);
  EXPECT_TRUE(coins->IsShown());
  EXPECT_EQ(PanelService::Instance().OpenPanels().back(), coins);
}

TEST_F(MainMenu, NewPlayerIsSentToTheTutorialAtOnce) {
  OpenMenu(true);
  EXPECT_EQ(requests_, std::vector<std::string>{"GuidePanel"});
}

TEST_F(MainMenu, TitleScreensButtonOpensTheMenuAboveIt) {
  InstallScreens();
  // Set by hand, as the menu is opened here by the title's button and not by OpenMenu.
  engine::Preferences::SetInt("IsNewPlayer", 0);
  auto* title = PanelService::Instance().Open<stowlark::StartPanel>();
  host_.Step();
  Tap(*Part(*title, "btnStartPanelStart"));
  auto* menu = PanelService::Instance().Get<MainPanel>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->IsShown());
  EXPECT_NE(PanelService::Instance().Get<stowlark::StartPanel>(), nullptr);
  const auto open = PanelService::Instance().OpenPanels();
  EXPECT_EQ(open.back(), menu) << "drawn above the title screen";
}

// A quick double tap on the title's start button: the second tap lands on
// the menu's play button as the menu opens, and does nothing there.
TEST_F(MainMenu, TheOpeningMenuTakesNoTapsSoADoubleTapOnTheTitleOpensOnlyTheMenu) {
  InstallScreens();
  engine::Preferences::SetInt("IsNewPlayer", 0);
  auto* title = PanelService::Instance().Open<stowlark::StartPanel>();
  host_.Step();
  // Drops anything recorded while the title opened, leaving the requests of the two taps.
  requests_.clear();
  Tap(*Part(*title, "btnStartPanelStart"));
  host_.Advance(0.1);
  auto* menu = PanelService::Instance().Get<MainPanel>();
  ASSERT_NE(menu, nullptr);
  Tap(*Part(*menu, "btnStart"));
  // One request in all: a second tap that got through would add StoragePanel.
  EXPECT_EQ(requests_, std::vector<std::string>{"MainPanel"});
  EXPECT_EQ(PanelService::Instance().Get<stowlark::StoragePanel>(), nullptr);
  // Once open, the menu's buttons work.
  host_.Advance(MainPanel::kOpeningSec);
  Tap(*Part(*menu, "btnStart"));
  EXPECT_NE(PanelService::Instance().Get<stowlark::StoragePanel>(), nullptr);
}

TEST_F(MainMenu, TheCharacterStandsBetweenTheNameRibbonAndTheLevelBarInEveryWindow) {
  MainPanel& p = OpenMenu();
  // Short and wide windows show the whole canvas, so nothing shrinks.
  for (const auto& [w, h] : {std::pair{720, 1560}, std::pair{720, 2000}, std::pair{720, 1280}, std::pair{1000, 700},
                             std::pair{405, 400}}) {
    PanelService::Instance().SetScreenSize(w, h);
    host_.Step();
    const engine::Rect ribbon = p.Root().Find("nameRibbon")->WorldRect();
    const engine::Rect bar = p.Root().Find("levelBar")->WorldRect();
    const engine::Rect figure = Part(p, "character")->WorldRect();
    EXPECT_LE(figure.y + figure.h, ribbon.y) << w << "x" << h;
    // Up to 40 units of overlap are allowed: with the bar ending at 160 the figure may start at
    // 120 or later.
    EXPECT_GE(figure.y, bar.y + bar.h - 40.0f) << w << "x" << h << ": it may stand a little into the bar's shadow";
  }
  // The screen size belongs to the shared panel service, so the size at the head of the list is
  // put back.
  PanelService::Instance().SetScreenSize(720, 1560);
}

TEST_F(MainMenu, ClosingTheMenuEndsItsSubscriptions) {
  auto& coin = Slot(PlayerType::Coin);
  // Counted relative to the callbacks already there, since other listeners on the coin slot are
  // not the menu's concern.
  const size_t before = coin.CallbackCount();
  MainPanel& p = OpenMenu();
  EXPECT_EQ(coin.CallbackCount(), before + 1);
  p.Close();
  host_.Step();
  EXPECT_EQ(coin.CallbackCount(), before);
  // A callback left behind would run here against the closed menu's nodes.
  coin.SetValue(999);  // nobody left to animate
  host_.Advance(0.5);
}

TEST_F(MainMenu, WonLevelsOnTheBarReadAtLeastAsClearlyAsTheOnesAhead) {
  // WCAG contrast of a label's colour against the bar's white card.
  const auto luminance = [](engine::Color c) {
    // Turns an sRGB channel into linear light: the small values divide by 12.92, the rest follow
    // the power curve. The weighted sum in luminance is defined on linear values only.
    const auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
  };
  // White has luminance 1, so the numerator is 1 + 0.05. Black text would give 1.05 / 0.05 = 21,
  // the highest possible ratio.
  const auto contrast = [&](engine::Color c) { return 1.05f / (luminance(c) + 0.05f); };
  MainPanel& p = OpenMenu();
  // At small level 3, entry 0 is won and entry 3 is small level 4, still ahead.
  Slot(PlayerType::CurrentSmallLevel).SetValue(3);
  const auto entries = Entries(p);
  ASSERT_GE(entries.size(), 4u);
  const engine::Color won = entries[0]->Find("levelName")->GetComponent<engine::Text>()->color;
  const engine::Color ahead = entries[3]->Find("levelName")->GetComponent<engine::Text>()->color;
  EXPECT_GE(contrast(won), contrast(ahead));
  // 7 to 1 is the WCAG level AAA contrast for normal text.
  EXPECT_GE(contrast(won), 7.0f);
}

}  // namespace
