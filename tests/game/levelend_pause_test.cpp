// The pause panel with its switches, and the help panel.
#include <gtest/gtest.h>

#include "levelend_fixture.h"

namespace levelendtest {
namespace {

// Helpers for the pause panel: Press fires a button's listeners directly and lets time pass, while
// Switches gathers the nodes and names belonging to the music and the voice switch, so that one
// loop can check both. The node pointers belong to the open play screen and must be fetched again
// after a new one opens.
class LevelEndPauseTest : public LevelEndFixture {
 protected:
  void Press(Node& node, double thenSec = 0.3) {
    ButtonOf(node).onClick.Invoke();
    host_.Advance(thenSec);
  }
  struct SwitchNodes {
    Node* toggle;
    Node* frame;
    Node* text;
    const char* preference;
    const char* onIcon;
    const char* offIcon;
  };
  std::vector<SwitchNodes> Switches() {
    auto& p = *Set().pause;
    return {{&PartOf(p, "toggleMusic"), &PartOf(p, "musicFrame"), &PartOf(p, "textMusicState"), "musicState",
             "musicOpenIcon", "musicCloseIcon"},
            {&PartOf(p, "toggleVoice"), &PartOf(p, "voiceFrame"), &PartOf(p, "textVoiceState"), "voiceState",
             "voiceOpenIcon", "voiceCloseIcon"}};
  }
  static std::string Sprite(Node* node) { return node->GetComponent<engine::Image>()->sprite; }
  // Translates a preference key into the matching live state of the audio service, so the stored
  // value and the audible one can be checked side by side.
  bool AudioOn(const char* preference) {
    auto& audio = engine::AudioService::Instance();
    return std::string(preference) == "musicState" ? audio.IsMusicOn() : audio.IsSoundOn();
  }
};

TEST_F(LevelEndPauseTest, TurningASwitchOffSilencesAtOnceSlidesItsKnobAndIsSaved) {
  OpenPanel();
  Click("btnPause");
  ASSERT_TRUE(Set().pause->IsShown());
  for (const auto& s : Switches()) {
    SCOPED_TRACE(s.preference);
    Node* knob = s.toggle->FindChild("Background");
    EXPECT_FLOAT_EQ(knob->LocalPosition().x, 115.0f);
    // The knob runs from 115 when on to -90.8 when off. Icon, frame, label and audio change with
    // this call; only the knob takes time.
    s.toggle->GetComponent<engine::Toggle>()->SetIsOn(false);
    EXPECT_EQ(Sprite(knob), s.offIcon);
    EXPECT_EQ(Sprite(s.frame), "closeFrame");
    EXPECT_EQ(s.text->GetComponent<engine::Text>()->text, "关闭");
    // Off at once: a panel closed during the slide must not leave the
    // preference and the audio disagreeing.
    EXPECT_FALSE(AudioOn(s.preference)) << "off while the knob still slides";
    host_.Advance(0.1);
    // At 0.1 s the knob must still be on its way, and by 0.25 s in total it must have arrived.
    EXPECT_GT(knob->LocalPosition().x, -90.8f);
    host_.Advance(0.15);
    EXPECT_NEAR(knob->LocalPosition().x, -90.8f, 0.01f);
    // Drops the values held in memory and reads the stored ones, so the check proves that the
    // switch was saved. The default of 1 makes a missing key fail as well.
    engine::Preferences::Reload();
    EXPECT_EQ(engine::Preferences::GetInt(s.preference, 1), 0) << "saved";

    s.toggle->GetComponent<engine::Toggle>()->SetIsOn(true);
    host_.Advance(0.25);
    EXPECT_TRUE(AudioOn(s.preference));
    EXPECT_EQ(Sprite(knob), s.onIcon);
    EXPECT_EQ(s.text->GetComponent<engine::Text>()->text, "开启");
    EXPECT_NEAR(knob->LocalPosition().x, 115.0f, 0.01f);
    // Here the default is 0, the opposite of the expected value, for the same reason.
    EXPECT_EQ(engine::Preferences::GetInt(s.preference, 0), 1);
  }
}

TEST_F(LevelEndPauseTest, TheNextOpeningStartsWithTheSavedSwitches) {
  // The two switches are given opposite states before the screen opens, so a panel that mixes them
  // up or ignores the stored values is caught.
  engine::Preferences::SetInt("musicState", 0);
  engine::Preferences::SetInt("voiceState", 1);
  engine::Preferences::Save();
  // The music starts before the panel opens. Opening with the switch off has to silence it, yet
  // the song must be remembered so that switching on can resume it.
  engine::AudioService::Instance().PlayMusic("Ukulele Song");
  OpenPanel();
  const auto switches = Switches();
  auto* music = switches[0].toggle->GetComponent<engine::Toggle>();
  auto* voice = switches[1].toggle->GetComponent<engine::Toggle>();
  EXPECT_FALSE(music->IsOn());
  EXPECT_TRUE(voice->IsOn());
  // No time is given for a slide: the knob must already stand at its off position when the panel
  // is built.
  EXPECT_NEAR(switches[0].toggle->FindChild("Background")->LocalPosition().x, -90.8f, 0.01f);
  EXPECT_EQ(Sprite(switches[0].frame), "closeFrame");
  EXPECT_FALSE(engine::AudioService::Instance().IsMusicOn());
  EXPECT_EQ(engine::AudioService::Instance().PlayingMusic(), "");

  music->SetIsOn(true);
  host_.Advance(0.25);
  EXPECT_EQ(engine::AudioService::Instance().PlayingMusic(), "Ukulele Song") << "the music starts again";
}

TEST_F(LevelEndPauseTest, ContinueAndTheBackgroundHideTheHomeButtonKeepsTheBoard) {
  OpenPanel();
  for (const char* name : {"continueGameButton", "darkBG"}) {
    Click("btnPause");
    ASSERT_TRUE(Set().pause->IsShown());
    // Clears earlier sounds, such as those of opening the pause, so that exactly one click is left
    // to find.
    Sounds();
    Press(PartOf(*Set().pause, name));
    EXPECT_FALSE(Set().pause->IsShown());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"clickSound"});
  }
  Click("btnPause");
  // Set to true on purpose: the home button has to turn it back to false, which could not be seen
  // if it were false already.
  Model().IsNewLevel.SetValue(true);
  Press(PartOf(*Set().pause, "backHomeButton"), 0.1);
  EXPECT_FALSE(PlayScreenOpen());
  EXPECT_FALSE(Model().IsNewLevel.Value()) << "the saved board is shown again";
}

TEST_F(LevelEndPauseTest, RestartFromThePauseOpensTheConfirmationAndHidesThePause) {
  OpenPanel();
  Click("btnPause");
  Press(PartOf(*Set().pause, "restGameButton"));
  ASSERT_TRUE(Set().reset->IsShown());
  // The restart is given 1.5 s to play out before both panels are checked as hidden and the streak
  // as zero.
  Press(PartOf(*Set().reset, "btnReset"), 1.5);
  EXPECT_FALSE(Set().reset->IsShown());
  EXPECT_FALSE(Set().pause->IsShown());
  EXPECT_EQ(Slot(PlayerType::CurrentStreak), 0);
}

TEST_F(LevelEndPauseTest, HelpOpensFromItsButtonAndCloses) {
  OpenPanel();
  EXPECT_FALSE(Set().help->IsShown());
  Click("btnHelp");
  EXPECT_TRUE(Set().help->IsShown());
  // Drops the sound of opening, so the list below holds the closing click alone.
  Sounds();
  Click("btnHelpClose");
  EXPECT_FALSE(Set().help->IsShown());
  EXPECT_EQ(Sounds(), std::vector<std::string>{"clickSound"});
}

}  // namespace
}  // namespace levelendtest
