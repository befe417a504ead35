/*
 * Puts a fresh tip on the top layer and leaves its movement to ShowPopUpCommand. Tips are told
 * apart by node name, so one replaces only a tip of the same name.
 */
#include "shell/PopUpTip.h"

#include "engine/assets/Resources.h"
#include "engine/panels/Binder.h"
#include "engine/panels/PanelService.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "play/commands/ShowPopUpCommand.h"

namespace stowlark {

void PopUpTip::Show(const std::string& text, double staySec, const char* name) {
  engine::Node& layer = engine::PanelService::Instance().LayerNode(engine::Layer::Top);
  for (auto& child : layer.Children())
    if (child->name == name && !child->IsDestroyQueued()) {
      // Destroy only queues the removal, so the old tip is hidden at once.
      child->SetActive(false);
      child->Destroy();
    }
  auto tree = engine::Resources::Template("adTipsText");
  // Without the layout a bare tree is built with the same child name, so the binding below still
  // finds its label.
  if (!tree) {
    tree = engine::Node::Create("adTipsText");
    tree->CreateChild("textTIps")->AddComponent<engine::Text>();
  }
  tree->name = name;
  engine::Node* tip = layer.AddChild(std::move(tree));
  engine::Widget<engine::Text> label;
  engine::Binder binder(tip);
  binder(label, "textTIps");
  if (label) label->text = text;
  ShowPopUpCommand command(*tip, true);
  command.stayTime = staySec;
  command.OnExecute();
}

}  // namespace stowlark
