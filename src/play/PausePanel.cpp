/*
 * Connects the pause popup in two steps. OnInit finds the widgets and hands them to the two
 * switches; PausePanelInit then hooks the buttons and starts the switches, so it must run after
 * OnInit.
 */
#include "play/PausePanel.h"

#include "core/Stowlark.h"
#include "play/StoragePanel.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

void PausePanel::OnInit(engine::PanelData*) {
  Bind(darkBG_, "darkBG");
  Bind(toggleMusic_, "toggleMusic");
  Bind(musicFrame_, "musicFrame");
  Bind(textMusicState_, "textMusicState");
  Bind(toggleVoice_, "toggleVoice");
  Bind(voiceFrame_, "voiceFrame");
  Bind(textVoiceState_, "textVoiceState");
  Bind(backHomeButton_, "backHomeButton");
  Bind(continueGameButton_, "continueGameButton");
  Bind(restGameButton_, "restGameButton");
  // The toggle, frame and text must be bound by now, because each switch is given these three
  // widgets.
  music_.BindMusic(toggleMusic_, musicFrame_, textMusicState_);
  voice_.BindVoice(toggleVoice_, voiceFrame_, textVoiceState_);
}

void PausePanel::PausePanelInit() {
  OnClick(darkBG_, [this] { Hide(); });
  OnClick(continueGameButton_, [this] { Hide(); });
  OnClick(backHomeButton_, [this] {
    // The saved board is shown again at the next opening.
    Stowlark::Interface().GetSystem<StoragePlaySystem>().IsNewLevel.SetValue(false);
    // IsNewLevel is already false when the screen starts to close.
    Play().Close();
  });
  OnClick(restGameButton_, [this] { Play().OpenResetConfirm(this); });
  // The switches start as the preferences say.
  music_.Start();
  voice_.Start();
}

}  // namespace stowlark
