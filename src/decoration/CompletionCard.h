#pragma once
#include <string>

#include "core/FitmentLevelDataSystem.h"
#include "decoration/DecorationParts.h"
#include "engine/panels/Panel.h"
#include "engine/ui/Button.h"

namespace stowlark {

// The card of a finished set or activity: its building, the way to its
// reward and the way back to the list it was chosen from.
class CompletionCard : public engine::Panel {
 public:
  using Completed = FitmentLevelDataSystem::Completed;

  void Join(const DecorationParts& parts) { parts_ = parts; }
  // Shows the completion of `what` with a copy of the building `address`
  // at `scale`.
  void Present(Completed what, const std::string& address, float scale);
  // Hides the card and drops its building.
  void Dismiss();

 protected:
  void OnInit(engine::PanelData* data) override;

 private:
  DecorationParts parts_;
  Completed what_;
  engine::Widget<engine::Button> backdrop_, back_, getReward_;
  engine::Widget<engine::Node> holder_;
};

}  // namespace stowlark
