#include "play/commands/BackPropBandCommand.h"

#include "core/PlayerDataSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "play/StoragePanel.h"

namespace stowlark {

namespace {

void Lift(StoragePanel& panel, const char* button, const char* badge, const char* banImage) {
  if (engine::Node* b = panel.FindWidget(button))
    if (auto* click = b->GetComponent<engine::Button>()) click->interactable = true;
  if (engine::Node* n = panel.FindWidget(badge)) n->SetActive(true);
  if (engine::Node* n = panel.FindWidget(banImage)) n->SetActive(false);
}

}  // namespace

void BackPropBandCommand::OnExecute() {
  Lift(panel_, "backProp", "backPropNumberBottom", "backPropBandIMG");
  Lift(panel_, "resetProp", "resetPropNumberBottom", "resetPropBandIMG");
  // The lift comes after the prop watchers: an undo button with props but
  // nothing to undo stays shut (without props it offers to buy one).
  const auto& stack = panel_.Model().TidyBoxStep.Value();
  const bool nothingToUndo = !stack || stack->empty();
  if (nothingToUndo && GetSystem<PlayerDataSystem>().Value(PlayerType::BackProp) > 0)
    if (engine::Node* b = panel_.FindWidget("backProp"))
      if (auto* click = b->GetComponent<engine::Button>()) click->interactable = false;
}

}  // namespace stowlark
