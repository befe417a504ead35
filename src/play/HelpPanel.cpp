#include "play/HelpPanel.h"

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "play/LevelEndPanels.h"
#include "play/SubPanelWidgets.h"

namespace stowlark {

using engine::Node;

HelpPanel::~HelpPanel() {
  if (auto* button = btnHelpClose ? btnHelpClose->GetComponent<engine::Button>() : nullptr)
    button->onClick.RemoveAllListeners();
}

bool HelpPanel::Bind(Node& storagePanelRoot) {
  Node* root = storagePanelRoot.Find("**/HelpPanel");
  if (!root) {
    engine::Log::Error("HelpPanel: the play screen has no \"HelpPanel\"");
    return false;
  }
  HelpPanelNode = root;
  btnHelpClose = root->Find("**/btnHelpClose");
  if (!btnHelpClose) engine::Log::Error("HelpPanel: no node \"btnHelpClose\"");
  return static_cast<bool>(btnHelpClose);
}

void HelpPanel::HelpPanelInit() {
  BindWithClick(btnHelpClose.Get(), [this] { Hide(); });
}

void HelpPanel::Show() {
  if (Node* root = HelpPanelNode.Get()) {
    root->SetActive(true);
    LevelEndPanels::PopIn(root);
  }
}

void HelpPanel::Hide() {
  if (Node* root = HelpPanelNode.Get()) root->SetActive(false);
}

bool HelpPanel::IsShown() const { return HelpPanelNode && HelpPanelNode->ActiveSelf(); }

}  // namespace stowlark
