#pragma once
#include "core/FitmentLevelDataSystem.h"
#include "decoration/DecorationParts.h"
#include "engine/panels/Panel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "play/AwardRow.h"

namespace stowlark {

class PlayerDataSystem;

// The advert's button of the reward card, whose label names its multiple.
struct DoubleButtonRow {
  engine::Widget<engine::Text> label;
  void Bind(engine::Binder& b) { b(label, "label"); }
};

// The reward of a finished set or activity: what it pays, collected here or
// doubled by an advert. Either way it is paid once, the finished view
// closes and the coins and fragments fly to their counters.
class RewardCard : public engine::Panel {
 public:
  using Completed = FitmentLevelDataSystem::Completed;

  void Join(const DecorationParts& parts) { parts_ = parts; }
  // Shows the reward of `what`.
  void Offer(Completed what);

 protected:
  void OnInit(engine::PanelData* data) override;

 private:
  void Collect();
  // After the payout: back to the list, the amounts flying to the counters.
  void Finish();

  FitmentLevelDataSystem* levels_ = nullptr;
  PlayerDataSystem* players_ = nullptr;
  DecorationParts parts_;
  Completed what_;
  engine::Widget<engine::Button> backdrop_, close_, collect_, double_;
  engine::Widget<engine::Node> rows_;
  engine::Template<AwardRow> rowTemplate_;
  DoubleButtonRow doubleButton_;
  AwardRow coins_, fragments_;
};

}  // namespace stowlark
