#include "play/GameOverPanel.h"

#include <string>

#include "engine/audio/AudioService.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "play/LevelEndPanels.h"

namespace stowlark {

using engine::Node;

namespace {

void BindWithClick(Node* node, std::function<void()> action) {
  auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([action = std::move(action)] {
    engine::AudioService::Instance().PlaySound("clickSound");
    action();
  });
}

}  // namespace

GameOverPanel::~GameOverPanel() {
  for (engine::NodeRef* ref : {&btnGameOverReset, &btnUseProp, &clcikOverCloseTips})
    if (auto* button = ref->Get() ? (*ref)->GetComponent<engine::Button>() : nullptr) button->onClick.RemoveAllListeners();
}

bool GameOverPanel::Bind(Node& storagePanelRoot) {
  Node* root = storagePanelRoot.Find("**/GameOverPanel");
  if (!root) {
    engine::Log::Error("GameOverPanel: the play screen has no \"GameOverPanel\"");
    return false;
  }
  GameOverPanelNode = root;
  btnGameOverReset = root->Find("**/btnGameOverReset");
  btnUseProp = root->Find("**/btnUseProp");
  clcikOverCloseTips = root->Find("**/clcikOverCloseTips");
  const bool complete = btnGameOverReset && btnUseProp && clcikOverCloseTips;
  if (!complete) engine::Log::Error("GameOverPanel: a button is missing");
  return complete;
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
