#include "play/commands/BackPropBandCommand.h"

#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "play/StoragePanel.h"

namespace stowlark {

namespace {

void Lift(StoragePanel& panel, const char* button, const char* badge, const char* banImage) {
  if (engine::Node* b = panel.Widget(button))
    if (auto* click = b->GetComponent<engine::Button>()) click->interactable = true;
  if (engine::Node* n = panel.Widget(badge)) n->SetActive(true);
  if (engine::Node* n = panel.Widget(banImage)) n->SetActive(false);
}

}  // namespace

void BackPropBandCommand::OnExecute() {
  Lift(panel_, "backProp", "backPropNumberBottom", "backPropBandIMG");
  Lift(panel_, "resetProp", "resetPropNumberBottom", "resetPropBandIMG");
}

}  // namespace stowlark
