#include "decoration/FragmentPrompt.h"

#include <string>

#include "core/AdRewardEvents.h"
#include "core/AdvertRouting.h"
#include "core/AwardType.h"
#include "core/Stowlark.h"
#include "decoration/SetBuildView.h"
#include "play/ScreenAnchors.h"
#include "play/StoragePanel.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

void FragmentPrompt::OnInit(engine::PanelData*) {
  Bind(backdrop_, "SODTdarkBG");
  Bind(close_, "clickSODTClose");
  Bind(advert_, "btnDTTipsAdd");
  Bind(play_, "btnGetDTToPlay");
  Bind(amount_, "textGetDTNumber");
  OnClick(backdrop_, [this] { Hide(); });
  OnClick(close_, [this] { Hide(); });
  OnClick(advert_, [] { AdvertRouting::Offer(AwardType::GetDecoration, 0, 0); });
  OnClick(play_, [this] {
    parts_.build->Clear();
    parts_.screen->Close();
    Stowlark::Interface().GetSystem<StoragePlaySystem>().refreshTarget = true;
    StoragePanel::Open();
  });
  // The advert paid: the prompt has done its job, and the fragments fly
  // from what it promised into the counter.
  UnregisterWhenDestroyed(AdRewardEvents::Register(AwardType::GetDecoration, [this](const AdReward&) { Paid(); }));
}

void FragmentPrompt::Paid() {
  if (!IsShown()) return;
  auto& view = UIViewSystem::Instance();
  if (engine::Node* to = view.Anchors().Find(Anchor::FragmentCounter))
    view.CurrencyPlayAnimation(amount_.GetNode(), *to, CurrencyType::Decoration);
  Hide();
}

void FragmentPrompt::OnOpen(engine::PanelData*) {
  // What the advert pays, so the prompt promises no more than that.
  amount_->text = "×" + std::to_string(kGetDecorationFragments);
}

}  // namespace stowlark
