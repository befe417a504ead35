/*
 * Opens the end panel and connects its two buttons: support asks for an advert offer, back closes
 * the panel. OnInit must bind the widgets first, since OnFirstActivation hooks clicks to them and
 * plays the drawing's clip.
 */
#include "play/EndPanel.h"

#include <memory>
#include <string>

#include "core/AdvertRouting.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"

namespace stowlark {

EndPanel* EndPanel::Open() {
  return engine::PanelService::Instance().Open<EndPanel>(std::make_shared<EndPanelData>(), engine::Layer::Common);
}

void EndPanel::OnInit(engine::PanelData*) {
  // Any data, or none, opens the same panel.
  Bind(endDrawing_, "endDrawing");
  Bind(btnSupport_, "btnSupport");
  Bind(btnBack_, "btnBack");
}

void EndPanel::OnFirstActivation() {
  OnClick(btnSupport_, [] { AdvertRouting::Offer(AwardType::PushForMore, 0, 0); });
  OnClick(btnBack_, [this] { Close(); });
  endDrawing_->Play("characterIdle");
}

}  // namespace stowlark
