#include "play/commands/PropBandCommand.h"

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "play/StoragePanel.h"

namespace stowlark {

namespace {

void Ban(StoragePanel& panel, const char* button, const char* badge, const char* banImage) {
  if (engine::Node* b = panel.FindWidget(button))
    if (auto* click = b->GetComponent<engine::Button>()) click->interactable = false;
  if (engine::Node* n = panel.FindWidget(badge)) n->SetActive(false);
  if (engine::Node* n = panel.FindWidget(banImage)) n->SetActive(true);
}

}  // namespace

void PropBandCommand::OnExecute() {
  switch (prop_) {
    case PropBandType::AllProps:
      engine::Log::Info("当前要禁用的是所有道具");
      Ban(panel_, "backProp", "backPropNumberBottom", "backPropBandIMG");
      Ban(panel_, "resetProp", "resetPropNumberBottom", "resetPropBandIMG");
      break;
    case PropBandType::BackProp:
      engine::Log::Info("当前要禁用的是返回道具");
      Ban(panel_, "backProp", "backPropNumberBottom", "backPropBandIMG");
      break;
    case PropBandType::RefreshProp:
      engine::Log::Info("当前要禁用的是刷新道具");
      Ban(panel_, "resetProp", "resetPropNumberBottom", "resetPropBandIMG");
      break;
  }
}

}  // namespace stowlark
