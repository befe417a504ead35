/*
 * Wires the pause popup in two stages: OnInit looks up the widgets and hands six of them to the
 * two audio switches, and PausePanelInit later attaches the button actions and starts the
 * switches. That order matters, because the second stage works on the references the first one
 * fills.
 */
#include "play/PausePanel.h"

#include "core/Stowlark.h"
#include "play/StoragePanel.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

void PausePanel::OnInit(engine::PanelData*) {
  Bind(darkBG, "darkBG");
  Bind(toggleMusic, "toggleMusic");
  Bind(musicFrame, "musicFrame");
  Bind(textMusicState, "textMusicState");
  Bind(toggleVoice, "toggleVoice");
  Bind(voiceFrame, "voiceFrame");
  Bind(textVoiceState, "textVoiceState");
  Bind(backHomeButton, "backHomeButton");
  Bind(continueGameButton, "continueGameButton");
  Bind(restGameButton, "restGameButton");
  music_.BindMusic(toggleMusic.Get(), musicFrame.Get(), textMusicState.Get());
  voice_.BindVoice(toggleVoice.Get(), voiceFrame.Get(), textVoiceState.Get());
}

void PausePanel::PausePanelInit() {
  OnClick(darkBG.Get(), [this] { Hide(); });
  OnClick(continueGameButton.Get(), [this] { Hide(); });
  OnClick(backHomeButton.Get(), [this] {
    // The saved board is shown again at the next opening.
    Stowlark::Interface().GetSystem<StoragePlaySystem>().IsNewLevel.SetValue(false);
    Play().Close();
  });
  // Passing this popup along lets the confirmation hide it and show it again if the player
  // cancels.
  OnClick(restGameButton.Get(), [this] { Play().OpenResetConfirm(this); });

  // The switches start as the preferences say, without the click sound.
  music_.Start(false);
  voice_.Start(false);
}

}  // namespace stowlark
