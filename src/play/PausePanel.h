#pragma once
// The pause panel inside the play screen: go on, restart (through the reset
// confirmation), back to the main menu keeping the board, and the music and
// sound switches, whose states are kept in the preferences "musicState" and
// "voiceState".
//
// Nodes it finds below the "PausePanel" node of the play screen (layout
// "PausePanel"): darkBG, toggleMusic, musicFrame, textMusicState,
// toggleVoice, voiceFrame, textVoiceState, backHomeButton,
// continueGameButton, restGameButton. Each toggle has a child image
// "Background", the switch's knob.
#include <functional>

#include "engine/ui/NodeRef.h"
#include "play/SettingSwitch.h"

namespace engine {
class Node;
}

namespace stowlark {

class StoragePanel;

class PausePanel {
 public:
  static constexpr const char* kMusicState = SettingSwitch::kMusic.preference;
  static constexpr const char* kVoiceState = SettingSwitch::kVoice.preference;

  explicit PausePanel(StoragePanel& panel);
  ~PausePanel();
  PausePanel(const PausePanel&) = delete;
  PausePanel& operator=(const PausePanel&) = delete;

  // Finds the widgets; false when the play screen has no pause panel.
  bool Bind(engine::Node& storagePanelRoot);
  void Show();
  void Hide();
  bool IsShown() const;

  // Once, at the play screen's first activation: the buttons, the switch
  // handlers, and the switches set from the preferences. `openReset` opens
  // the reset confirmation.
  void PausePanelInit(std::function<void()> openReset);

  // The switch handlers (a change of the toggle runs them).
  void OnMusicSwitched(bool on) { music_.Switched(on); }
  void OnVoiceSwitched(bool on) { voice_.Switched(on); }

  engine::NodeRef darkBG, toggleMusic, musicFrame, textMusicState, toggleVoice, voiceFrame, textVoiceState;
  engine::NodeRef backHomeButton, continueGameButton, restGameButton;

 private:
  StoragePanel& panel_;
  engine::NodeRef root_;
  // The same switches as the settings panel's.
  SettingSwitch music_, voice_;
};

}  // namespace stowlark
