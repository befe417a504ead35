#include "shell/SaveFailureTip.h"

#include <atomic>

#include "engine/assets/Resources.h"
#include "engine/framework/FrameEvent.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "play/commands/ShowPopUpCommand.h"

namespace stowlark {
namespace {

std::atomic<bool>& Pending() {
  static std::atomic<bool> pending{false};
  return pending;
}

void Show() {
  engine::Node& layer = engine::PanelService::Instance().LayerNode(engine::Layer::Top);
  // The look of the game's other small tips.
  auto tree = engine::Resources::Template("adTipsText");
  if (!tree) {
    tree = engine::Node::Create("adTipsText");
    tree->CreateChild("textTIps")->AddComponent<engine::Text>();
  }
  tree->name = SaveFailureTip::kNodeName;
  engine::Node* tip = layer.AddChild(std::move(tree));
  if (engine::Node* label = tip->Find("textTIps"))
    if (auto* text = label->GetComponent<engine::Text>()) text->text = engine::Tr(SaveFailureTip::kText);
  ShowPopUpCommand command(*tip, true);
  command.stayTime = 2.5;
  command.OnExecute();
}

}  // namespace

void SaveFailureTip::Install() {
  engine::FileSystem::SetFailureListener([](int, const std::string& error) {
    engine::Log::Error("progress cannot be saved (" + error + "); the player is told once");
    Pending() = true;
  });
  static engine::Unregister frame = engine::FrameEvent::Register([](float) {
    if (Pending().exchange(false)) Show();
  });
}

}  // namespace stowlark
