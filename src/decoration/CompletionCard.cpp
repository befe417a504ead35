/*
 * Presents the building of a finished set or activity and remembers which one it was, since the
 * way back and the reward offer both depend on that record.
 */
#include "decoration/CompletionCard.h"

#include "decoration/ActivityView.h"
#include "decoration/Building.h"
#include "decoration/RewardCard.h"
#include "decoration/SetBuildView.h"
#include "engine/ui/Node.h"

namespace stowlark {

void CompletionCard::OnInit(engine::PanelData*) {
  Bind(backdrop_, "FitmentWinDarkBG");
  Bind(holder_, "fitmentGenerator");
  Bind(back_, "btnFitmentWinBack");
  Bind(getReward_, "btnFitmentWinGetAward");
  OnClick(backdrop_, [this] { Hide(); });
  OnClick(back_, [this] {
    if (what_.isActivity)
      parts_.activity->Leave();
    else
      parts_.build->Leave();
  });
  OnClick(getReward_, [this] { parts_.reward->Offer(what_); });
}

void CompletionCard::Present(Completed what, const std::string& address, float scale) {
  what_ = what;
  DropChildren(*holder_);
  // An address that gives no building leaves the holder empty, but the card still opens with its
  // buttons.
  if (Building building = Building::Make(address, *holder_)) building.Root().localScale = {scale, scale};
  Show();
}

void CompletionCard::Dismiss() {
  Hide();
  DropChildren(*holder_);
}

}  // namespace stowlark
