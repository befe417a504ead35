// The game's click and the switches' clicks: one sound per tap, none when
// a switch is set by the screen itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/panels/PanelService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "play/ButtonExtensions.h"
#include "play/SettingSwitch.h"
#include "view_fixture.h"

namespace gametest {
namespace {

using engine::AudioService;
using Sounds = std::vector<std::string>;

class ClickSound : public ViewFixture {};

// A switch's parts: a toggle with its knob, a frame and a state text.
struct SwitchParts {
  explicit SwitchParts(const char* clickSound) {
    toggle = &node.AddComponent<engine::Toggle>();
    if (clickSound) toggle->clickSound = clickSound;
    node.CreateChild("Background")->AddComponent<engine::Image>();
    frame.AddComponent<engine::Image>();
    text.AddComponent<engine::Text>();
  }
  void Flip() { toggle->OnPointerClick(engine::PointerEvent{}); }
  engine::Node node, frame, text;
  engine::Toggle* toggle = nullptr;
};

TEST_F(ClickSound, TheGameClickPlaysOnceAndNotWithTheSoundOff) {
  stowlark::ButtonExtensions::PlayClickSound();
  EXPECT_EQ(AudioService::Instance().TakePlayedSounds(), Sounds{"clickSound"});
  engine::PanelService::PlayClickSound();  // a button without a sound of its own
  EXPECT_EQ(AudioService::Instance().TakePlayedSounds(), Sounds{"clickSound"});
  engine::PanelService::PlayClickSound(std::string());  // "clickSound": "" in a layout
  EXPECT_TRUE(AudioService::Instance().TakePlayedSounds().empty());
  AudioService::Instance().SetSoundOn(false);
  stowlark::ButtonExtensions::PlayClickSound();
  EXPECT_TRUE(AudioService::Instance().TakePlayedSounds().empty());
}

TEST_F(ClickSound, ASwitchClicksOncePerFlipAndNotWhenTheScreenSetsIt) {
  const struct {
    const char* layoutSound;  // the toggle's "clickSound"; null when unset
    Sounds perFlip;
  } cases[] = {{nullptr, {"clickSound"}}, {"", {}}, {"coinSound", {"coinSound"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layoutSound ? c.layoutSound : "unset");
    SwitchParts parts(c.layoutSound);
    auto* toggle_ = parts.toggle;
    auto Flip = [&parts] { parts.Flip(); };
    stowlark::SettingSwitch music;
    music.BindMusic(&parts.node, &parts.frame, &parts.text);
    engine::Preferences::SetInt("musicState", 0);
    music.Start();
    EXPECT_FALSE(toggle_->IsOn());
    EXPECT_TRUE(AudioService::Instance().TakePlayedSounds().empty()) << "set from the preference in silence";
    Flip();
    EXPECT_TRUE(toggle_->IsOn());
    EXPECT_EQ(AudioService::Instance().TakePlayedSounds(), c.perFlip);
    EXPECT_EQ(engine::Preferences::GetInt("musicState", 0), 1);
    Flip();
    EXPECT_EQ(AudioService::Instance().TakePlayedSounds(), c.perFlip);
    toggle_->SetIsOn(true, /*notify=*/false);
    EXPECT_TRUE(AudioService::Instance().TakePlayedSounds().empty());
  }
}

}  // namespace
}  // namespace gametest
