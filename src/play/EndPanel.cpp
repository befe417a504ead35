#include "play/EndPanel.h"

#include <memory>
#include <string>

#include "core/AdvertRouting.h"
#include "engine/audio/AudioService.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"

namespace stowlark {

EndPanel* EndPanel::Open() {
  return engine::PanelService::Instance().Open<EndPanel>(std::make_shared<EndPanelData>(), engine::Layer::Common);
}

void EndPanel::OnInit(engine::PanelData*) {
  // Any data, or none, opens the same panel.
  auto find = [this](const char* name) -> engine::NodeRef {
    engine::Node* node = Root().Find(std::string("**/") + name);
    if (!node) engine::Log::Error(std::string("EndPanel: no node \"") + name + "\"");
    return node;
  };
  endDrawing = find("endDrawing");
  btnSupport = find("btnSupport");
  btnBack = find("btnBack");
}

void EndPanel::OnFirstActivation() {
  auto bind = [](engine::NodeRef& ref, std::function<void()> action) {
    auto* button = ref ? ref->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([action = std::move(action)] {
      engine::AudioService::Instance().PlaySound("clickSound");
      action();
    });
  };
  bind(btnSupport, [] { AdvertRouting::Offer(AwardType::PushForMore, 0, 0); });
  bind(btnBack, [this] { Close(); });
  if (endDrawing)
    if (auto* animator = endDrawing->GetComponent<engine::Animator>()) animator->Play("characterIdle");
}

}  // namespace stowlark
