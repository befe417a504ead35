/*
 * Runs a full-screen demo advert from opening to close. The constructor builds the node tree and
 * then registers Tick, which counts down each frame and reports completion once; the screen stays
 * up until Close, which reports whether the countdown had ended. The tree belongs either to the
 * parent node or, without a parent, to detached_, and that decides who destroys it.
 */
#include "engine/ads/DemoAdScreen.h"

#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/framework/FrameEvent.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/BackKeyHandler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/platform/Language.h"

namespace engine {

DemoAdScreen::DemoAdScreen(Node* parent, double countdownSec, std::function<void()> onCompleted,
                           std::function<void(bool completed)> onClosed)
    : countdownSec_(countdownSec),
      remainingSec_(countdownSec),
      onCompleted_(std::move(onCompleted)),
      onClosed_(std::move(onClosed)) {
  Build(parent);
  frame_ = FrameEvent::Register([this](float dt) { Tick(dt); });
}

// Tears down without calling onClosed_. A detached tree is freed by its own pointer, so only an
// attached one is destroyed here.
DemoAdScreen::~DemoAdScreen() {
  frame_.UnRegister();
  if (Node* root = root_.Get(); root && !detached_ && !root->IsDestroyQueued()) root->Destroy();
}

void DemoAdScreen::Build(Node* parent) {
  auto tree = Resources::Template("DemoAdScreen");
  if (!tree) {
    // Without its layout the screen must still be closable.
    Log::Error("DemoAdScreen: layout missing; a bare screen is shown");
    tree = Node::Create("DemoAdScreen");
    tree->CreateChild("adCountdownText")->AddComponent<Text>();
    tree->CreateChild("btnAdClose")->AddComponent<Button>();
  }
  // Taken before the tree is moved, since the detached branch still needs the raw pointer.
  Node* root = tree.get();
  if (parent) {
    root = parent->AddChild(std::move(tree));
    root->StretchToParent();
  } else {
    detached_ = std::move(tree);
  }
  root_ = root;
  // The back key closes the advert, as its close button does, and reaches
  // nothing under it.
  root->AddComponent<BackKeyHandler>().onBack = [this] {
    Close();
    return true;
  };
  countdownText_ = root->Find("**/adCountdownText");
  progressFill_ = root->Find("**/adProgressFill");
  if (Node* close = root->Find("**/btnAdClose"))
    if (auto* button = close->GetComponent<Button>()) {
      button->onClick.RemoveAllListeners();
      button->onClick.AddListener([this] { Close(); });
    }
  // The bare screen has no card or progress bar, so both lookups may find nothing.
  if (Node* card = root->Find("**/adCard")) {
    card->localScale = {1.0f, 1.0f};
    Tweens::Scale(*card, 1.06f, 0.6)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
  }
  // The bar grows to its track's width over the countdown.
  if (Node* fill = progressFill_.Get(); fill && fill->Parent()) {
    // The bar is only a picture; the reward depends on remainingSec_ in Tick.
    const float width = fill->Parent()->Size().x;
    fill->sizeDelta.x = 0.0f;
    Tweens::SizeDelta(*fill, {width, fill->sizeDelta.y}, countdownSec_)->SetEase(Ease::Linear);
  }
  ShowCountdown();
}

std::string DemoAdScreen::CountdownText(double remainingSec) {
  if (remainingSec <= 0) return Tr("奖励已获得");
  // Rounds up, so 4.2 reads 5 and 0.3 reads 1; a 0 is never shown as seconds.
  const int seconds = static_cast<int>(std::ceil(remainingSec));
  return Fmt(TrN("{0} 秒后获得奖励", "{0} 秒后获得奖励", uint64_t(seconds)), {std::to_string(seconds)});
}

void DemoAdScreen::ShowCountdown() {
  if (Node* node = countdownText_.Get())
    if (auto* text = node->GetComponent<Text>()) text->text = CountdownText(remainingSec_);
}

void DemoAdScreen::Tick(float deltaSec) {
  if (!open_ || completed_) return;
  remainingSec_ -= deltaSec;
  if (remainingSec_ <= 0) {
    remainingSec_ = 0;
    // Set before the callback, so a Close made from inside it already reports a completed advert.
    completed_ = true;
    ShowCountdown();
    if (onCompleted_) onCompleted_();
    return;
  }
  ShowCountdown();
}

void DemoAdScreen::Close() {
  if (!open_) return;
  // Cleared first, so a second press or a call from a callback returns at once and onClosed_ runs
  // only once.
  open_ = false;
  frame_.UnRegister();
  if (Node* root = root_.Get()) {
    TweenManager::Instance().KillTarget(root);
    // The card's pulse loops forever and has to be stopped explicitly.
    if (Node* card = root->Find("**/adCard")) TweenManager::Instance().KillTarget(card);
    if (Node* fill = progressFill_.Get()) TweenManager::Instance().KillTarget(fill);
    root->SetActive(false);
    // A detached tree is only hidden here and lives until the destructor.
    if (!detached_) root->Destroy();
  }
  // Last: the callback may release this screen's owner's interest in it.
  if (onClosed_) onClosed_(completed_);
}

}  // namespace engine
