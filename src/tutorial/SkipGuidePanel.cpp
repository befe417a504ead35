/*
 * Wires the skip question's buttons and runs its hint's endless pulse, leaving the end of the
 * tutorial to the owner's callback.
 */
#include "tutorial/SkipGuidePanel.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"

namespace stowlark {

void SkipGuidePanel::OnInit(engine::PanelData*) {
  Bind(skipGuidePaneldarkBG_, "skipGuidePaneldarkBG");
  Bind(btnSkipCancel_, "btnSkipCancel");
  Bind(btnSkipSure_, "btnSkipSure");
  Bind(clcikCloseTips_, "clcikCloseTips");
  Hide();
  // Already hidden at this point, a panel with a missing widget gets no handlers and no pulse.
  if (!MissingBindings().empty()) return;
  OnClick(btnSkipSure_, [this] {
    if (onConfirm) onConfirm();
  });
  OnClick(btnSkipCancel_, [this] { Hide(); });
  OnClick(skipGuidePaneldarkBG_, [this] { Hide(); });
  // Bound to the hint: the pulse dies with it.
  engine::Node& hint = clcikCloseTips_.GetNode();
  auto pulse = engine::Tweens::NewSequence();
  pulse->SetTarget(&hint);
  pulse->Append(engine::Tweens::Scale(hint, kHintScale, kHintHalfSec)->SetEase(engine::Ease::InOutSine));
  pulse->Append(engine::Tweens::Scale(hint, 1.0f, kHintHalfSec)->SetEase(engine::Ease::InOutSine));
  // One round lasts 1 s and ends at scale 1.0, where the next begins.
  pulse->SetLoops(-1, engine::LoopType::Restart);
}

void SkipGuidePanel::OnShow() { Root().SetAsLastSibling(); }

bool SkipGuidePanel::OnBack() {
  Hide();
  return true;
}

}  // namespace stowlark
