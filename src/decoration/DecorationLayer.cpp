#include "decoration/DecorationLayer.h"

#include "decoration/GetDecorationPanel.h"
#include "decoration/IllustratedPanel.h"
#include "decoration/IllustratedSystem.h"
#include "engine/panels/PanelService.h"

namespace stowlark {

void RegisterDecorationLayer() {
  auto& panels = engine::PanelService::Instance();
  panels.Register<GetDecorationPanel>("GetDecorationPanel");
  panels.Register<IllustratedPanel>("IllustratedPanel");
  IllustratedSystem::Install();
}

}  // namespace stowlark
