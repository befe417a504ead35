#pragma once
#include <functional>

#include "engine/tween/Sequence.h"
#include "engine/ui/NodeRef.h"

namespace engine {
class Node;
}

namespace stowlark {

// The skip question inside the guide panel: confirming ends the tutorial,
// cancelling (or a tap on its dark background) hides the question again.
// Its hint pulses for as long as it exists.
class SkipGuidePanel {
 public:
  static constexpr float kHintScale = 1.05f;
  static constexpr double kHintHalfSec = 0.5;

  // Finds the widgets below `element` and binds them; `confirm` runs on
  // the sure button.
  void Bind(engine::Node& element, std::function<void()> confirm);
  void Show();
  void Hide();
  bool IsShown() const;

  engine::NodeRef element, skipGuidePaneldarkBG, btnSkipCancel, btnSkipSure, clcikCloseTips;

 private:
  engine::SequencePtr hintPulse_;
};

}  // namespace stowlark
