#include "play/PausePanel.h"

#include "core/Stowlark.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "play/LevelEndPanels.h"
#include "play/StoragePanel.h"
#include "puzzle/StoragePlaySystem.h"
#include "play/SubPanelWidgets.h"

namespace stowlark {

using engine::Node;

PausePanel::PausePanel(StoragePanel& panel) : panel_(panel) {}

PausePanel::~PausePanel() {
  for (engine::NodeRef* ref : {&darkBG, &backHomeButton, &continueGameButton, &restGameButton})
    if (auto* button = ref->Get() ? (*ref)->GetComponent<engine::Button>() : nullptr) button->onClick.RemoveAllListeners();
}

bool PausePanel::Bind(Node& storagePanelRoot) {
  SubPanelFinder finder(storagePanelRoot, "PausePanel");
  if (!finder.Root()) return false;
  root_ = finder.Root();
  finder.Find(darkBG, "darkBG");
  finder.Find(toggleMusic, "toggleMusic");
  finder.Find(musicFrame, "musicFrame");
  finder.Find(textMusicState, "textMusicState");
  finder.Find(toggleVoice, "toggleVoice");
  finder.Find(voiceFrame, "voiceFrame");
  finder.Find(textVoiceState, "textVoiceState");
  finder.Find(backHomeButton, "backHomeButton");
  finder.Find(continueGameButton, "continueGameButton");
  finder.Find(restGameButton, "restGameButton");
  music_.BindMusic(toggleMusic.Get(), musicFrame.Get(), textMusicState.Get());
  voice_.BindVoice(toggleVoice.Get(), voiceFrame.Get(), textVoiceState.Get());
  return finder.Complete();
}

void PausePanel::Show() {
  if (Node* root = root_.Get()) {
    root->SetActive(true);
    LevelEndPanels::PopIn(root);
  }
}

void PausePanel::Hide() {
  if (Node* root = root_.Get()) root->SetActive(false);
}

bool PausePanel::IsShown() const { return root_ && root_->ActiveSelf(); }

void PausePanel::PausePanelInit(std::function<void()> openReset) {
  BindWithClick(darkBG.Get(), [this] { Hide(); });
  BindWithClick(continueGameButton.Get(), [this] { Hide(); });
  BindWithClick(backHomeButton.Get(), [this] {
    // The saved board is shown again at the next opening.
    Stowlark::Interface().GetSystem<StoragePlaySystem>().IsNewLevel.SetValue(false);
    panel_.Close();
  });
  BindWithClick(restGameButton.Get(), std::move(openReset));

  // The switches start as the preferences say, without the click sound.
  music_.Start(false);
  voice_.Start(false);
}

}  // namespace stowlark
