#pragma once
// The pause panel inside the play screen: go on, restart (through the reset
// confirmation), back to the main menu keeping the board, and the music and
// sound switches, whose states are kept in the preferences "musicState" and
// "voiceState" (layout "PausePanel", included by the play screen's; each
// toggle has a child image "Background", the switch's knob).
#include "engine/panels/Widget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "play/PlaySubPanel.h"
#include "play/SettingSwitch.h"

namespace stowlark {

class PausePanel : public PlaySubPanel {
 public:
  static constexpr const char* kMusicState = SettingSwitch::kMusic.preference;
  static constexpr const char* kVoiceState = SettingSwitch::kVoice.preference;

  // Once, at the play screen's first activation: the buttons, the switch
  // handlers, and the switches set from the preferences.
  void PausePanelInit();

 protected:
  void OnInit(engine::PanelData* data) override;

 private:
  engine::Widget<engine::Button> darkBG_, backHomeButton_, continueGameButton_, restGameButton_;
  engine::Widget<engine::Toggle> toggleMusic_, toggleVoice_;
  engine::Widget<engine::Image> musicFrame_, voiceFrame_;
  engine::Widget<engine::Text> textMusicState_, textVoiceState_;
  // The same switches as the settings panel's.
  SettingSwitch music_, voice_;
};

}  // namespace stowlark
