#pragma once
#include <functional>

#include "engine/panels/Panel.h"
#include "engine/ui/Button.h"

namespace stowlark {

// The skip question inside the guide panel (attached to its
// "SkipGuidePanel" node): confirming ends the tutorial, cancelling, a tap on
// its dark background or the back key hide the question again. Its hint
// pulses for as long as it exists.
class SkipGuidePanel : public engine::Panel {
 public:
  static constexpr float kHintScale = 1.05f;
  static constexpr double kHintHalfSec = 0.5;

  // Runs on the sure button (the guide panel ends the tutorial).
  std::function<void()> onConfirm;

 protected:
  void OnInit(engine::PanelData* data) override;
  void OnShow() override;
  bool OnBack() override;

 private:
  engine::Widget<engine::Button> skipGuidePaneldarkBG_, btnSkipCancel_, btnSkipSure_;
  engine::Widget<engine::Node> clcikCloseTips_;
};

}  // namespace stowlark
