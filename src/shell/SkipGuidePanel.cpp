/*
 * Wires up a question that already sits in the guide panel's node tree and shows or hides it by
 * switching its root node. Bind must run first, as Show and Hide do nothing while the root
 * reference is empty.
 */
#include "shell/SkipGuidePanel.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "play/ButtonExtensions.h"

namespace stowlark {

namespace {

// Old listeners are removed first, so binding again replaces the action instead of running it
// twice. A missing node or button is passed over silently.
void OnTap(const engine::NodeRef& node, bool clickSound, std::function<void()> action) {
  auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  button->onClick.RemoveAllListeners();
  if (clickSound) ButtonExtensions::AddClickSound(*button);
  button->onClick.AddListener(std::move(action));
}

}  // namespace

void SkipGuidePanel::Bind(engine::Node& root, std::function<void()> confirm) {
  element = &root;
  skipGuidePaneldarkBG = root.Find("**/skipGuidePaneldarkBG");
  btnSkipCancel = root.Find("**/btnSkipCancel");
  btnSkipSure = root.Find("**/btnSkipSure");
  clcikCloseTips = root.Find("**/clcikCloseTips");
  root.SetActive(false);
  OnTap(btnSkipSure, true, std::move(confirm));
  // The handler keeps this object's address, so the object must not move or die while the button
  // can be tapped.
  OnTap(btnSkipCancel, true, [this] { Hide(); });
  OnTap(skipGuidePaneldarkBG, false, [this] { Hide(); });
  if (engine::Node* hint = clcikCloseTips.Get()) {
    // Bound to the hint: the pulse dies with it.
    hintPulse_ = engine::Tweens::NewSequence();
    hintPulse_->SetTarget(hint);
    hintPulse_->Append(engine::Tweens::Scale(*hint, kHintScale, kHintHalfSec)->SetEase(engine::Ease::InOutSine));
    hintPulse_->Append(engine::Tweens::Scale(*hint, 1.0f, kHintHalfSec)->SetEase(engine::Ease::InOutSine));
    // One loop grows to 1.05 and shrinks back in 0.5 seconds each; ending at 1.0 lets the restart
    // happen without a jump.
    hintPulse_->SetLoops(-1, engine::LoopType::Restart);
  }
}

void SkipGuidePanel::Show() {
  if (engine::Node* root = element.Get()) {
    root->SetActive(true);
    root->SetAsLastSibling();
  }
}

void SkipGuidePanel::Hide() {
  if (engine::Node* root = element.Get()) root->SetActive(false);
}

bool SkipGuidePanel::IsShown() const { return element && element->ActiveSelf(); }

}  // namespace stowlark
