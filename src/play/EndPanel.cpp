#include "play/EndPanel.h"

#include <memory>
#include <string>

#include "core/AdvertRouting.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/assets/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/WidgetAccess.h"

namespace stowlark {

EndPanel* EndPanel::Open() {
  return engine::PanelService::Instance().Open<EndPanel>(std::make_shared<EndPanelData>(), engine::Layer::Common);
}

void EndPanel::OnInit(engine::PanelData*) {
  // Any data, or none, opens the same panel.
  Bind(endDrawing, "endDrawing");
  Bind(btnSupport, "btnSupport");
  Bind(btnBack, "btnBack");
}

void EndPanel::OnFirstActivation() {
  OnClick(btnSupport.Get(), [] { AdvertRouting::Offer(AwardType::PushForMore, 0, 0); });
  OnClick(btnBack.Get(), [this] { Close(); });
  if (auto* animator = engine::ComponentIn<engine::Animator>(endDrawing.Get())) animator->Play("characterIdle");
}

}  // namespace stowlark
