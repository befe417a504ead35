#include "play/GameOverPanel.h"

#include <string>

#include "engine/audio/AudioService.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "play/LevelEndPanels.h"
#include "play/SubPanelWidgets.h"

namespace stowlark {

using engine::Node;

GameOverPanel::~GameOverPanel() {
  ClearClicks({&btnGameOverReset, &btnUseProp, &clcikOverCloseTips});
}

bool GameOverPanel::Bind(Node& storagePanelRoot) {
  SubPanelFinder finder(storagePanelRoot, "GameOverPanel");
  if (!finder.Root()) return false;
  GameOverPanelNode = finder.Root();
  finder.Find(btnGameOverReset, "btnGameOverReset");
  finder.Find(btnUseProp, "btnUseProp");
  finder.Find(clcikOverCloseTips, "clcikOverCloseTips");
  return finder.Complete();
}

void GameOverPanel::GameOverPanelInit(std::function<void()> openReset) {
  BindWithClick(btnGameOverReset.Get(), std::move(openReset));
  BindWithClick(btnUseProp.Get(), [this] { Hide(); });
  BindWithClick(clcikOverCloseTips.Get(), [this] { Hide(); });
}

void GameOverPanel::Show() {
  if (Node* root = GameOverPanelNode.Get()) {
    root->SetActive(true);
    LevelEndPanels::PopIn(root);
  }
}

void GameOverPanel::Hide() {
  if (Node* root = GameOverPanelNode.Get()) root->SetActive(false);
}

bool GameOverPanel::IsShown() const { return GameOverPanelNode && GameOverPanelNode->ActiveSelf(); }

}  // namespace stowlark
