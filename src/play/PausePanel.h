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

#include "engine/tween/Tween.h"
#include "engine/ui/NodeRef.h"
#include "play/PlaySubPanel.h"

namespace stowlark {

class PausePanel : public PlaySubPanel {
 public:
  static constexpr const char* kMusicState = "musicState";
  static constexpr const char* kVoiceState = "voiceState";
  // Knob positions (local x) and its slide time.
  static constexpr float kKnobOnX = 115.0f;
  static constexpr float kKnobOffX = -90.8f;
  static constexpr double kKnobSlideSec = 0.2;

  // Once, at the play screen's first activation: the buttons, the switch
  // handlers, and the switches set from the preferences.
  void PausePanelInit();

  // The switch handlers (a change of the toggle runs them).
  void OnMusicSwitched(bool on);
  void OnVoiceSwitched(bool on);

  engine::NodeRef darkBG, toggleMusic, musicFrame, textMusicState, toggleVoice, voiceFrame, textVoiceState;
  engine::NodeRef backHomeButton, continueGameButton, restGameButton;

 protected:
  void OnInit(engine::PanelData* data) override;

 private:
  struct Switch {
    engine::NodeRef toggle, frame, text;
    const char* onIcon;
    const char* offIcon;
    const char* preference;
    engine::TweenPtr slide;
  };
  void Switched(Switch& s, bool on, std::function<void(bool)> apply);

  Switch music_{}, voice_{};
};

}  // namespace stowlark
