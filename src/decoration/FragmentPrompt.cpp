#include "decoration/FragmentPrompt.h"

#include <string>

#include "core/AdvertRouting.h"
#include "core/AwardType.h"
#include "core/Stowlark.h"
#include "decoration/SetBuildView.h"
#include "play/StoragePanel.h"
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
}

void FragmentPrompt::OnOpen(engine::PanelData*) {
  // What the advert pays, so the prompt promises no more than that.
  amount_->text = "×" + std::to_string(kGetDecorationFragments);
}

}  // namespace stowlark
