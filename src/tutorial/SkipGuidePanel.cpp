#include "tutorial/SkipGuidePanel.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"

namespace stowlark {

void SkipGuidePanel::OnInit(engine::PanelData*) {
  Bind(skipGuidePaneldarkBG, "skipGuidePaneldarkBG");
  Bind(btnSkipCancel, "btnSkipCancel");
  Bind(btnSkipSure, "btnSkipSure");
  Bind(clcikCloseTips, "clcikCloseTips");
  Hide();
  OnClick(btnSkipSure.Get(), [this] {
    if (onConfirm) onConfirm();
  });
  OnClick(btnSkipCancel.Get(), [this] { Hide(); });
  OnClick(skipGuidePaneldarkBG.Get(), [this] { Hide(); }, engine::ClickSound::None);
  if (engine::Node* hint = clcikCloseTips.Get()) {
    // Bound to the hint: the pulse dies with it.
    auto pulse = engine::Tweens::NewSequence();
    pulse->SetTarget(hint);
    pulse->Append(engine::Tweens::Scale(*hint, kHintScale, kHintHalfSec)->SetEase(engine::Ease::InOutSine));
    pulse->Append(engine::Tweens::Scale(*hint, 1.0f, kHintHalfSec)->SetEase(engine::Ease::InOutSine));
    pulse->SetLoops(-1, engine::LoopType::Restart);
  }
}

void SkipGuidePanel::OnShow() { Root().SetAsLastSibling(); }

bool SkipGuidePanel::OnBack() {
  Hide();
  return true;
}

}  // namespace stowlark
