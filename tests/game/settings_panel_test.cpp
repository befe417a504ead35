// The settings panel: the audio and advert-tips switches, redeem codes with
// their award sheet, the credits page.
#include "ads_fixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "shell/SetPanel.h"

namespace adstest {
namespace {

using stowlark::SetPanel;

// Drives the settings panel through the panel service: a test opens it, clicks widgets found by
// node name, then reads the outcome from the widgets, the player slots, the audio service and the
// preferences. Open has to run before Panel, Field, Enter, Tip or Rows, because these look the
// panel up in the service and dereference the result. Redeeming takes two steps: confirming a code
// raises the award sheet, and the button on that sheet grants the award and marks the code used.
// Tests stop between the two to check that nothing has been given yet.
class SetPanelTest : public AdsFixture {
 protected:
  // The null check is an EXPECT because a failing ASSERT returns without a value, which a function
  // returning a reference cannot do.
  SetPanel& Open() {
    auto* panel = engine::PanelService::Instance().Open<SetPanel>();
    EXPECT_NE(panel, nullptr);
    host_.Step();
    return *panel;
  }
  // Closes the panel and steps once before opening again, so the switches must take their state
  // from what was stored. Widgets have to be fetched again through Panel() afterwards, not kept
  // from before the close.
  void Reopen() {
    engine::PanelService::Instance().Close<SetPanel>();
    host_.Step();
    Open();
  }
  SetPanel& Panel() { return *engine::PanelService::Instance().Get<SetPanel>(); }
  engine::InputField& Field() { return *Part(Panel(), "inputFrame")->GetComponent<engine::InputField>(); }
  // Types a code into the field and confirms it.
  void Enter(const std::string& code) {
    Click(Part(Panel(), "btnCDKEYFrame"));
    Field().SetText(code);
    Click(Part(Panel(), "btnRedeemSure"));
    host_.Step();
  }
  bool Shown(const engine::Node* node) { return node && node->ActiveSelf(); }
  std::string Tip() { return TextOf(Part(Panel(), "CDKTipsText")->Find("textTIps")); }
  // Sprite and amount of each shown award row.
  std::vector<std::pair<std::string, std::string>> Rows() {
    std::vector<std::pair<std::string, std::string>> rows;
    engine::Node* grid = Part(Panel(), "CDKAwardGenerator");
    // Rows are read in child order, so comparing with an expected list checks their order as well
    // as their content.
    for (size_t i = 0; i < grid->ChildCount(); ++i) {
      engine::Node* row = grid->Child(i);
      rows.push_back({row->Find("propImage")->GetComponent<engine::Image>()->sprite, TextOf(row->Find("propNumber"))});
    }
    return rows;
  }
  // Adds a code row to the loaded table (the packaged one has awards 1-4).
  void AddCode(const std::string& code, int award) {
    auto& p = Players();
    // The id is the current row count, so it equals the index the new row gets. With four packaged
    // rows, the first added code becomes 4 and the next 5, the positions the award test uses for
    // ZERO and FIVE.
    const int id = static_cast<int>(p.SDKConfig.size());
    p.SDKConfig.push_back({id, code, award});
    // One code is spread over four parallel lists that have to grow together, since Redeemed finds
    // a code's state by position alone.
    p.SDKConfigString.push_back(code);
    p.SDKData.push_back({id, false});
    auto twin = std::make_unique<stowlark::SDKDataBindable>();
    twin->SDKID = id;
    p.SDKDataBindable.push_back(std::move(twin));
  }
  bool Redeemed(size_t code) { return Players().SDKDataBindable.at(code)->SDKState.Value(); }
};

TEST_F(SetPanelTest, EachAwardNumberShowsItsRowsAndGrantsThemOnce) {
  // Awards 0 and 5 lie just outside the packaged range. Their codes still open a sheet and can be
  // taken, but the sheet has no rows and the slots do not change.
  AddCode("ZERO", 0);
  AddCode("FIVE", 5);
  using RowList = std::vector<std::pair<std::string, std::string>>;
  // row is the code's position in the lists, and the four numbers are the expected rises of the
  // slots. BOXHELPER, for example, shows 200, 1 and 1, and adds 200 coins, no decoration, one
  // BackProp and one RefreshProp.
  struct Case {
    const char* code;
    size_t row;
    RowList rows;
    int coin, decoration, back, refresh;
  } cases[] = {
      {"STOWLARK2026", 0, {{"coinIMG", "500"}, {"decorationFragments", "10"}}, 500, 10, 0, 0},
      {"TIDYHOME", 1, {{"coinIMG", "500"}, {"decorationFragments", "20"}}, 500, 20, 0, 0},
      {"BOXHELPER", 2, {{"coinIMG", "200"}, {"backPropIMG", "1"}, {"refreshPropIMG", "1"}}, 200, 0, 1, 1},
      {"LARKGIFT", 3, {{"coinIMG", "500"}, {"decorationFragments", "10"}}, 500, 10, 0, 0},
      {"ZERO", 4, {}, 0, 0, 0, 0},
      {"FIVE", 5, {}, 0, 0, 0, 0},
  };
  Open();
  for (const auto& c : cases) {
    // Amounts are read anew in each round because the grants pile up: after the first two codes
    // the coins have already risen by 1000.
    const int coin = Slot(PlayerType::Coin), decoration = Slot(PlayerType::Decoration);
    const int back = Slot(PlayerType::BackProp), refresh = Slot(PlayerType::RefreshProp);
    Enter(c.code);
    ASSERT_TRUE(Shown(Part(Panel(), "CDKAwardPanel"))) << c.code;
    EXPECT_EQ(Rows(), c.rows) << c.code;
    EXPECT_FALSE(Redeemed(c.row)) << "shown, not yet taken: " << c.code;
    Click(Part(Panel(), "btnCDKGetAward"));
    host_.Step();
    EXPECT_TRUE(Redeemed(c.row)) << c.code;
    EXPECT_FALSE(Shown(Part(Panel(), "CDKAwardPanel"))) << c.code;
    EXPECT_EQ(Field().Text(), "") << c.code;
    EXPECT_EQ(Slot(PlayerType::Coin) - coin, c.coin) << c.code;
    EXPECT_EQ(Slot(PlayerType::Decoration) - decoration, c.decoration) << c.code;
    EXPECT_EQ(Slot(PlayerType::BackProp) - back, c.back) << c.code;
    EXPECT_EQ(Slot(PlayerType::RefreshProp) - refresh, c.refresh) << c.code;
  }
}

TEST_F(SetPanelTest, AUsedWrongOrMiscasedCodeIsClearedWithItsTip) {
  Open();
  Enter("STOWLARK2026");
  Click(Part(Panel(), "btnCDKGetAward"));
  // Read after the one valid grant, so the comparison at the end catches coins given by a later
  // attempt.
  const int coin = Slot(PlayerType::Coin);

  Enter("STOWLARK2026");
  EXPECT_FALSE(Shown(Part(Panel(), "CDKAwardPanel")));
  EXPECT_EQ(Tip(), "已领取该奖励");
  EXPECT_TRUE(Shown(Part(Panel(), "CDKTipsText")));
  EXPECT_EQ(Field().Text(), "") << "typing starts a fresh code";
  // TypeText is static and names no field, so its characters go to the focused one. Clearing the
  // code must therefore leave the focus in place.
  ASSERT_TRUE(Field().IsFocused());
  engine::InputField::TypeText("TIDYHOME");
  EXPECT_EQ(Field().Text(), "TIDYHOME");
  host_.Advance(1.5);
  EXPECT_FALSE(Shown(Part(Panel(), "CDKTipsText"))) << "the tip slides out and hides";

  // The first two would pass if the lookup folded case or trimmed spaces, so they pin an exact
  // comparison. Empty input gets the same tip as an unknown code.
  for (const char* wrong : {"stowlark2026", "TIDYHOME ", "", "NOPE"}) {
    Enter(wrong);
    EXPECT_FALSE(Shown(Part(Panel(), "CDKAwardPanel"))) << wrong;
    EXPECT_EQ(Tip(), "没有这个兑换码哦，检查一下再试试（注意大小写）") << wrong;
    EXPECT_EQ(Field().Text(), "") << wrong;
    EXPECT_EQ(Field().Text(), "") << wrong;
  }
  EXPECT_EQ(Slot(PlayerType::Coin), coin);
  // Code 1 is TIDYHOME, which was typed without being confirmed and then refused with a trailing
  // space, so it must still be unused.
  EXPECT_FALSE(Redeemed(1));
}

TEST_F(SetPanelTest, TheCodeEntryClosesByItsButtonAndByItsBackground) {
  Open();
  for (const char* closer : {"btnRedeemClose", "btnRedeemCodeDarkBG"}) {
    Click(Part(Panel(), "btnCDKEYFrame"));
    ASSERT_TRUE(Shown(Part(Panel(), "RedeemCodePanel"))) << closer;
    ASSERT_TRUE(Field().IsFocused()) << closer;
    Click(Part(Panel(), closer));
    EXPECT_FALSE(Shown(Part(Panel(), "RedeemCodePanel"))) << closer;
    EXPECT_FALSE(Field().IsFocused()) << closer << ": typing goes nowhere";
    EXPECT_NE(engine::PanelService::Instance().Get("SetPanel"), nullptr) << closer << ": the settings stay";
  }
}

TEST_F(SetPanelTest, ClosingTheSheetByItsBackgroundLeavesTheCodeUnused) {
  Open();
  const int coin = Slot(PlayerType::Coin);
  Enter("TIDYHOME");
  Click(Part(Panel(), "btnCDKDarkBG"));
  EXPECT_FALSE(Shown(Part(Panel(), "CDKAwardPanel")));
  EXPECT_FALSE(Redeemed(1));
  EXPECT_EQ(Slot(PlayerType::Coin), coin);
  // Entering the code again shows that closing the sheet did not use it up. This time it is taken,
  // and the third entry gets the tip for a used code, so the coins rise by 500 and not by 1000.
  Enter("TIDYHOME");
  Click(Part(Panel(), "btnCDKGetAward"));
  Enter("TIDYHOME");
  EXPECT_EQ(Tip(), "已领取该奖励");
  EXPECT_EQ(Slot(PlayerType::Coin), coin + 500) << "granted once";
}

TEST_F(SetPanelTest, ARedeemedCodeStaysUsedAfterARestart) {
  Open();
  Enter("BOXHELPER");
  Click(Part(Panel(), "btnCDKGetAward"));
  const int coin = Slot(PlayerType::Coin);
  ResetEngine();
  stowlark::InstallPuzzleSystems();
  stowlark::UIViewSystem::Install();
  EXPECT_TRUE(Redeemed(2));
  // Code 0 was not redeemed here, so its false shows that the flags come back code by code and are
  // not simply all set.
  EXPECT_FALSE(Redeemed(0));
  EXPECT_EQ(Slot(PlayerType::Coin), coin);
}

TEST_F(SetPanelTest, TheMusicSwitchAppliesAtOnceAndSlidesItsKnob) {
  // A track has to be playing first, so that switching off shows as an empty track name and
  // switching on as the same track coming back.
  engine::AudioService::Instance().PlayMusic("Ukulele Song", true);
  Open();
  auto* toggle = Part(Panel(), "toggleMusic")->GetComponent<engine::Toggle>();
  engine::Node* knob = Part(Panel(), "toggleMusic")->FindChild("Background");
  ASSERT_TRUE(toggle->IsOn());
  EXPECT_FLOAT_EQ(knob->LocalPosition().x, 115.0f);
  // Empties the record of sounds played so far, so the later check sees just what the switch
  // causes.
  engine::AudioService::Instance().TakePlayedSounds();

  toggle->SetIsOn(false);
  // Applied and stored before the slide ends: a panel closed now agrees.
  EXPECT_FALSE(engine::AudioService::Instance().IsMusicOn());
  EXPECT_EQ(engine::AudioService::Instance().PlayingMusic(), "");
  EXPECT_EQ(engine::Preferences::GetInt("musicState"), 0);
  EXPECT_EQ(TextOf(Part(Panel(), "textMusicState")), "关闭");
  EXPECT_EQ(Part(Panel(), "musicFrame")->GetComponent<engine::Image>()->sprite, "closeFrame");
  EXPECT_EQ(knob->GetComponent<engine::Image>()->sprite, "musicCloseIcon");
  EXPECT_EQ(engine::AudioService::Instance().TakePlayedSounds(), std::vector<std::string>{"clickSound"});
  // The slide is still under way after 0.1 s and has reached its end by 0.25 s in total.
  host_.Advance(0.1);
  EXPECT_GT(knob->LocalPosition().x, -90.8f);
  host_.Advance(0.15);
  EXPECT_FLOAT_EQ(knob->LocalPosition().x, -90.8f);

  Reopen();
  EXPECT_FALSE(Part(Panel(), "toggleMusic")->GetComponent<engine::Toggle>()->IsOn());
  // Reopen advances by single steps, so the knob must be placed at its off position at once rather
  // than slide there.
  EXPECT_FLOAT_EQ(Part(Panel(), "toggleMusic")->FindChild("Background")->LocalPosition().x, -90.8f);
  Part(Panel(), "toggleMusic")->GetComponent<engine::Toggle>()->SetIsOn(true);
  // The track is not named again here, so the audio service has to remember it while the music is
  // off.
  EXPECT_EQ(engine::AudioService::Instance().PlayingMusic(), "Ukulele Song");
}

TEST_F(SetPanelTest, TheSoundAndTipsSwitchesWriteTheirPreferences) {
  Open();
  engine::AudioService::Instance().TakePlayedSounds();
  Part(Panel(), "toggleVoice")->GetComponent<engine::Toggle>()->SetIsOn(false);
  EXPECT_FALSE(engine::AudioService::Instance().IsSoundOn());
  EXPECT_EQ(engine::Preferences::GetInt("voiceState"), 0);
  EXPECT_EQ(TextOf(Part(Panel(), "textVoiceState")), "关闭");
  Part(Panel(), "toggleVoice")->GetComponent<engine::Toggle>()->SetIsOn(true);
  EXPECT_TRUE(engine::AudioService::Instance().IsSoundOn());
  // The record covers both flips, off and on, so neither makes a sound, unlike the music switch.
  EXPECT_EQ(engine::AudioService::Instance().TakePlayedSounds(), std::vector<std::string>{}) << "no click sound";

  Part(Panel(), "toggleSetAddShowTips")->GetComponent<engine::Toggle>()->SetIsOn(false);
  EXPECT_EQ(engine::Preferences::GetInt("chekADTips"), 0);
  engine::Preferences::Reload();
  EXPECT_EQ(engine::Preferences::GetInt("chekADTips"), 0) << "flushed";
  Reopen();
  EXPECT_FALSE(Part(Panel(), "toggleSetAddShowTips")->GetComponent<engine::Toggle>()->IsOn());
}

TEST_F(SetPanelTest, TheCreditsPageListsThePackagedCredits) {
  Open();
  EXPECT_FALSE(Shown(Part(Panel(), "SpecialThanksPanel")));
  Click(Part(Panel(), "btnSpecialThanks"));
  EXPECT_TRUE(Shown(Part(Panel(), "SpecialThanksPanel")));
  // Just three names are searched for, so the rest of the credits can change without breaking this
  // test.
  const std::string credits = TextOf(Part(Panel(), "creditsText"));
  for (const char* part : {"LXGW WenKai", "Noto Color Emoji", "SIL Open Font License 1.1"})
    EXPECT_NE(credits.find(part), std::string::npos) << part;
  Click(Part(Panel(), "btnThanksDarkBG"));
  EXPECT_FALSE(Shown(Part(Panel(), "SpecialThanksPanel")));
}

}  // namespace
}  // namespace adstest
