/*
 * Starts the game without a window and checks the title screen: its music, its sound switch, its
 * start button and its picture. The fixture clears the engine's shared services and registers the
 * scenes and the play layer; Launch then steps frames until the scene "Game" is current.
 * Preferences that steer the start have to be written before Launch. Log lines and requests for
 * the main menu are gathered in fixture members, which the tests read afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/HeadlessHost.h"
#include "engine/app/Scenes.h"
#include "engine/app/Stage.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioService.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/render/PixelOps.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/Node.h"
#include "play/PlayLayer.h"
#include "shell/GameScenes.h"
#include "shell/StartPanel.h"
#include "support/TempDataDir.h"

namespace {

using engine::AudioService;
using engine::PanelService;
using stowlark::StartPanel;

// The game brought up headless from the launch scene, as the binary does.
class StartPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink writes into this fixture's log_, so TearDown has to replace it before the fixture
    // is destroyed.
    engine::Log::SetSink([this](engine::Log::Level, std::string_view line) { log_.emplace_back(line); });
    engine::Log::SetEcho(false);
    PanelService::Instance().Reset();
    engine::Scheduler::Instance().CancelAll();
    AudioService::Instance().Reset();
    engine::Resources::Clear();
    engine::Scenes::Clear();
    stowlark::RegisterGameScenes();
    stowlark::RegisterPlayLayer();
    PanelService::Instance().openRequested.AddListener([this](const std::string& name) {
      if (name == "MainPanel") ++menuOpens_;
    });
  }
  void TearDown() override {
    PanelService::Instance().ClearRegistry();
    PanelService::Instance().Reset();
    AudioService::Instance().Reset();
    engine::Scenes::Clear();
    engine::Log::SetSink({});
    engine::Log::SetEcho(true);
  }
  // Runs the launch until the scene "Game" has started.
  void Launch() {
    engine::Scenes::Load("Launch");
    // The limit of ten frames turns a launch that never arrives into a failure instead of an
    // endless loop.
    for (int i = 0; i < 10 && engine::Scenes::Current() != "Game"; ++i) host_.Step();
    // A failed ASSERT returns from Launch only; the calling test carries on with its next line.
    ASSERT_EQ(engine::Scenes::Current(), "Game");
  }
  engine::Node* Find(const char* path) { return engine::Stage::Root().FindActive(path); }

  testsupport::TempDataDir data_;
  engine::HeadlessHost host_{720, 1560};
  std::vector<std::string> log_;
  int menuOpens_ = 0;
};

TEST_F(StartPanelTest, LaunchLogsStartsTheGameSceneAndOpensTheTitleScreenOnTheCommonLayer) {
  Launch();
  // The sink is installed first in SetUp, so this also demands that the resets and registrations
  // log nothing ahead of the launch.
  EXPECT_EQ(log_.front(), "Launch Start");
  auto* panel = PanelService::Instance().Get<StartPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsShown());
  EXPECT_EQ(panel->GetLayer(), engine::Layer::Common);
  EXPECT_NE(Find("Common/StartPanel/btnStartPanelStart"), nullptr);
  for (const char* name : {"startcloud1", "startcloud3", "startcloud4", "startcharacter2", "startLOGO"})
    EXPECT_NE(Find((std::string("**/") + name).c_str()), nullptr) << name;
}

TEST_F(StartPanelTest, MusicPlaysUnlessTheMusicPreferenceIsOff) {
  const struct {
    const char* label;
    int musicState;  // -1: the preference is not set
    std::string playing;
  } cases[] = {{"missing", -1, "Ukulele Song"}, {"on", 1, "Ukulele Song"}, {"off", 0, ""}, {"odd", 2, ""}};
  // Every case launches again in the same fixture, so panels, audio and the stored key are cleared
  // first; otherwise one case's music or setting could carry over into the next.
  for (const auto& c : cases) {
    PanelService::Instance().Reset();
    AudioService::Instance().Reset();
    engine::Preferences::DeleteKey("musicState");
    // For -1 the key stays deleted, which must count as on. A stored value plays music only when
    // it is 1, so 2 is as silent as 0.
    if (c.musicState >= 0) engine::Preferences::SetInt("musicState", c.musicState);
    Launch();
    EXPECT_EQ(AudioService::Instance().PlayingMusic(), c.playing) << c.label;
  }
}

TEST_F(StartPanelTest, SavedSoundSwitchHoldsFromTheStart) {
  engine::Preferences::SetInt("voiceState", 0);
  Launch();
  EXPECT_FALSE(AudioService::Instance().IsSoundOn());
}

TEST_F(StartPanelTest, StartButtonPlaysTheClickSoundAndOpensTheMainMenuOncePerTap) {
  Launch();
  // Empties the list of sounds played during the launch, so that the first tap is compared with
  // its own click alone.
  AudioService::Instance().TakePlayedSounds();
  engine::Node* button = Find("**/btnStartPanelStart");
  ASSERT_NE(button, nullptr);
  EXPECT_GE(button->WorldRect().h, 96.0f);  // large enough for a thumb
  // The second tap shows that the button still works after the first, and that one tap asks for
  // the menu once: the count must be 1, then 2.
  for (int tap = 1; tap <= 2; ++tap) {
    engine::Stage::PointerDown(button->WorldCenter());
    engine::Stage::PointerUp(button->WorldCenter());
    host_.Step();
    EXPECT_EQ(menuOpens_, tap);
    EXPECT_EQ(AudioService::Instance().TakePlayedSounds(), std::vector<std::string>{"clickSound"});
  }
  // The title screen stays open underneath.
  EXPECT_NE(PanelService::Instance().Get<StartPanel>(), nullptr);
}

TEST_F(StartPanelTest, HeadlessScreenshotOfTheTitleScreenIsNotBlank) {
  Launch();
  host_.Render();
  SDL_Surface* shot = host_.Surface();
  // A picture filled with one colour, or nearly so, would fail here.
  EXPECT_GT(engine::PixelOps::DistinctColours(shot, 400), 100);
  // Warm cream where nothing else is drawn (left edge, a third of the way up).
  auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shot->pixels) + 1000 * shot->pitch);
  // The pitch counts bytes, so the row is found through a byte pointer before pixels are read as
  // 32-bit values. With red in bits 16 to 23, a pixel 0xFFF5E0C0 splits into 245, 224 and 192 and
  // passes all three checks.
  const uint32_t p = row[4];
  const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
  EXPECT_GT(r, 230);
  EXPECT_GT(r, b + 20) << std::hex << p;
  EXPECT_GT(g, b);
}

}  // namespace
