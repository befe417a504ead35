#include "shell/SaveFailureTip.h"

#include <atomic>
#include <cerrno>

#include "core/StorageSystem.h"
#include "engine/assets/Resources.h"
#include "engine/framework/FrameEvent.h"
#include "engine/panels/Binder.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "play/commands/ShowPopUpCommand.h"
#include "engine/platform/Language.h"

namespace stowlark {
namespace {

// The errno of a failure waiting to be shown (-1: none).
std::atomic<int>& Pending() {
  static std::atomic<int> pending{-1};
  return pending;
}

void Show(const char* name, const char* message) {
  engine::Node& layer = engine::PanelService::Instance().LayerNode(engine::Layer::Top);
  // The look of the game's other small tips.
  auto tree = engine::Resources::Template("adTipsText");
  if (!tree) {
    tree = engine::Node::Create("adTipsText");
    tree->CreateChild("textTIps")->AddComponent<engine::Text>();
  }
  tree->name = name;
  engine::Node* tip = layer.AddChild(std::move(tree));
  engine::Widget<engine::Text> label;
  engine::Binder binder(tip);
  binder(label, "textTIps");
  if (label) label->text = engine::Tr(message);
  ShowPopUpCommand command(*tip, true);
  command.stayTime = 2.5;
  command.OnExecute();
}

}  // namespace

const char* SaveFailureTip::TextFor(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kText;
    case EROFS: return kReadOnlyText;
    case EACCES:
    case EPERM: return kNoPermissionText;
    default: return kDeviceErrorText;
  }
}

void SaveFailureTip::Install() {
  engine::FileSystem::SetFailureListener([](int err, const std::string& error) {
    engine::Log::Error("progress cannot be saved (" + error + "); the player is told once");
    Pending() = err;
  });
  static engine::Unregister frame = engine::FrameEvent::Register([](float) {
    if (const int err = Pending().exchange(-1); err >= 0) Show(kNodeName, TextFor(err));
    if (!StorageSystem::TakeRestoredSaves().empty()) Show(kRestoredNodeName, kRestoredText);
  });
}

}  // namespace stowlark
