/*
 * Checks that AddClickSound makes a button or toggle play clickSound on its own event. The sound
 * goes through the shared AudioService, which keeps a list of what was played; TakePlayedSounds()
 * hands that list over and empties it, so each check sees only what came since the last one. The
 * fixture resets the service around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Toggle.h"
#include "play/ButtonExtensions.h"

namespace {

using engine::AudioService;
using Sounds = std::vector<std::string>;

class ClickSound : public ::testing::Test {
 protected:
  void SetUp() override { AudioService::Instance().Reset(); }
  void TearDown() override { AudioService::Instance().Reset(); }
  engine::Node node_;
};

TEST_F(ClickSound, ButtonPlaysOncePerClickAndOncePerAddedHandler) {
  auto& button = node_.AddComponent<engine::Button>();
  int actions = 0;
  stowlark::ButtonExtensions::AddClickSound(button);
  button.onClick.AddListener([&] { ++actions; });
  button.onClick.Invoke();
  EXPECT_EQ(AudioService::Instance().TakePlayedSounds(), Sounds{"clickSound"});
  EXPECT_EQ(actions, 1);
  // A second call adds a second handler instead of replacing the first, so one click now sounds
  // twice.
  stowlark::ButtonExtensions::AddClickSound(button);
  button.onClick.Invoke();
  EXPECT_EQ(AudioService::Instance().TakePlayedSounds(), (Sounds{"clickSound", "clickSound"}));
}

TEST_F(ClickSound, ToggleSoundsOnEveryValueChangeButNotOnASilentSet) {
  auto& toggle = node_.AddComponent<engine::Toggle>();
  stowlark::ButtonExtensions::AddClickSound(toggle);
  toggle.SetIsOn(false);
  toggle.SetIsOn(true);
  EXPECT_EQ(AudioService::Instance().TakePlayedSounds(), (Sounds{"clickSound", "clickSound"}));
  toggle.SetIsOn(false, /*notify=*/false);
  EXPECT_TRUE(AudioService::Instance().TakePlayedSounds().empty());
}

TEST_F(ClickSound, SwitchedOffSoundStaysSilent) {
  auto& button = node_.AddComponent<engine::Button>();
  stowlark::ButtonExtensions::AddClickSound(button);
  // Switched off after the handler is attached, so the switch has to be obeyed at the click
  // itself.
  AudioService::Instance().SetSoundOn(false);
  button.onClick.Invoke();
  EXPECT_TRUE(AudioService::Instance().TakePlayedSounds().empty());
}

}  // namespace
