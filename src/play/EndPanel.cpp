#include "play/EndPanel.h"

#include <memory>
#include <string>

#include "core/AdvertRouting.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "play/SubPanelWidgets.h"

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
  BindWithClick(btnSupport.Get(), [] { AdvertRouting::Offer(AwardType::PushForMore, 0, 0); });
  BindWithClick(btnBack.Get(), [this] { Close(); });
  if (endDrawing)
    if (auto* animator = endDrawing->GetComponent<engine::Animator>()) animator->Play("characterIdle");
}

}  // namespace stowlark
