#pragma once
// The pause panel inside the play screen: go on, restart (through the reset
// confirmation), back to the main menu keeping the board, and the music and
// sound switches, whose states are kept in the preferences "musicState" and
// "voiceState".
//
// Widgets (layout "PausePanel", included by the play screen's): darkBG, toggleMusic, musicFrame, textMusicState,
// toggleVoice, voiceFrame, textVoiceState, backHomeButton,
// continueGameButton, restGameButton. Each toggle has a child image
// "Background", the switch's knob.
#include <functional>

#include "engine/ui/NodeRef.h"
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

  // The switch handlers (a change of the toggle runs them).
  void OnMusicSwitched(bool on) { music_.Switched(on); }
  void OnVoiceSwitched(bool on) { voice_.Switched(on); }

  engine::NodeRef darkBG, toggleMusic, musicFrame, textMusicState, toggleVoice, voiceFrame, textVoiceState;
  engine::NodeRef backHomeButton, continueGameButton, restGameButton;

 protected:
  void OnInit(engine::PanelData* data) override;

 private:
  // The same switches as the settings panel's.
  SettingSwitch music_, voice_;
};

}  // namespace stowlark
