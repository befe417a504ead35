/*
 * Runs one tutorial step at a time. Begin stores the step and its target, brings up the dark layer
 * and types the first line; taps on the dialogue bring the rest, and then StartButtonGuide points
 * at the target or reports the step through GuideStepNumber. Lifting moves the target to the
 * common layer, so its old parent and sibling index are stored and lifted_ tells whether it is
 * away from home. Code that replaces the target must call StopPulse and PutBack first, while
 * targetButton_ still refers to the old one.
 */
#include "tutorial/GuidePanel.h"

#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/audio/AudioService.h"
#include "engine/framework/FrameEvent.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "play/ScreenAnchors.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"
#include "tutorial/GuideSystem.h"
#include "tutorial/SkipGuidePanel.h"
#include "engine/platform/Language.h"

namespace stowlark {

namespace {

void KillTweensOf(const engine::NodeRef& node) {
  if (node) engine::TweenManager::Instance().KillTarget(node.Get());
}

// The tutorial plays on small level 1-1 from a board it deals itself; on
// any other board its holes would frame boxes it did not fill.
bool CanStart(PlayerDataSystem& players) {
  if (players.Value(PlayerType::CurrentLevel) != 1 || players.Value(PlayerType::CurrentSmallLevel) != 1) return false;
  auto& model = Stowlark::Interface().GetSystem<StoragePlaySystem>();
  // With IsNewLevel set the boxes are not looked at; otherwise one item in one box is enough to
  // refuse.
  if (model.IsNewLevel.Value()) return true;
  for (const auto& box : model.TidyBox)
    if (!box->Items().empty()) return false;
  return true;
}

}  // namespace

GuidePanel::GuidePanel() = default;
GuidePanel::~GuidePanel() = default;

GuidePanel* GuidePanel::Current() { return engine::PanelService::Instance().Get<GuidePanel>(); }

// For a step outside this range StartButtonGuide leaves the target in place, hides the dialogue
// and reports the step at once.
bool GuidePanel::LiftsTarget(int step) { return step >= 1 && step <= 7; }

// Steps 2, 5 and 7 lift their target too, but get no tap listener: their number is set as soon as
// the pointing starts.
bool GuidePanel::TapEnds(int step) { return step == 1 || step == 3 || step == 4 || step == 6 || step == 9; }

void GuidePanel::OnInit(engine::PanelData*) {
  auto& arch = Stowlark::Interface();
  mGuideSystem = &arch.GetSystem<GuideSystem>();
  m_PlayerData = &arch.GetSystem<PlayerDataSystem>();
  Bind(guidePanelDarkBG_, "guidePanelDarkBG");
  Bind(rectMat_, "rectMat");
  Bind(circleMat_, "circleMat");
  Bind(guidedarKBG_, "guidedarKBG");
  Bind(btnSkip_, "btnSkip");
  Bind(guideDialogue_, "guideDialogue");
  Bind(dialogueFrameIMG_, "dialogueFrameIMG");
  Bind(textDialogue_, "textDialogue");
  Bind(arrows_, "arrows");
  Bind(claw_, "claw");
  Bind(skipRoot_, "SkipGuidePanel");
  // The widgets are dereferenced below, so a missing one ends the setup here.
  if (!MissingBindings().empty()) return;

  mask_.Awake(guidePanelDarkBG_.GetNode(), rectMat_->material, circleMat_->material);
  skip_ = engine::PanelService::Instance().Attach<SkipGuidePanel>(*this, &skipRoot_.GetNode());
  if (skip_) skip_->onConfirm = [this] { CloseGuide(); };
  OnClick(btnSkip_, [this] {
    if (skip_) skip_->Show();
  });
  OnClick(dialogueFrameIMG_, [this] {
    if (isGuiding_) ShowNextLine();
  });
  arrows_.SetShown(false);
  claw_.SetShown(false);
  // The mask's animation and its following of the target run from this event. Tying the
  // registration to the panel's life keeps the callback from using a destroyed panel.
  UnregisterWhenDestroyed(engine::FrameEvent::Register([this](float dt) { mask_.Update(dt); }));
}

void GuidePanel::OnOpen(engine::PanelData*) {
  // The main menu opens the guide for step 1; later opens change nothing.
  if (guideId_ == 0 && !isGuiding_) StartStepOne();
}

void GuidePanel::OnShow() {
  // A guide without a step has nothing to show (a tutorial that cannot run).
  if (guideId_ == 0) Hide();
}

void GuidePanel::StartStepOne() {
  // A tutorial that cannot run leaves the panel hidden; nothing opens it again.
  if (!m_PlayerData->IsNewPlayer.Value()) return;
  if (!CanStart(*m_PlayerData)) {
    engine::Log::Info("GuidePanel: not a fresh first small level, the tutorial is over");
    // From now on the first check in this method stops later attempts.
    m_PlayerData->IsNewPlayer.SetValue(false);
    return;
  }
  engine::Node* start = UIViewSystem::Instance().Anchors().Find(Anchor::MenuPlayButton);
  if (!start) {
    engine::Log::Error("GuidePanel: no main menu play button for step 1");
    return;
  }
  GuideInit(1, start);
}

void GuidePanel::OnDestroy() {
  // Whatever closes the panel, a lifted button goes home first.
  StopPulse();
  PutBack();
  StopTyping();
}

bool GuidePanel::OnBack() {
  // The skip question, shown, answers the key itself (it is asked first).
  if (suspended_ || !skip_) return false;
  skip_->Show();
  return true;
}

void GuidePanel::GuideInit(int guideId, engine::Node* target) { Begin(guideId, target, true); }

void GuidePanel::GuideInit(int guideId) { Begin(guideId, targetButton_.Get(), false); }

// newTarget decides whether the old target is released and when GuideStepNumber changes: with a
// new target it waits for the pointing phase or the tap, without one it is set here, before the
// lines are loaded.
void GuidePanel::Begin(int guideId, engine::Node* target, bool newTarget) {
  if (newTarget) {
    StopArrowAndDialogue();
    // A step that takes a new target leaves the old one where it belongs.
    if (lifted_ && targetButton_.Get() != target) {
      // Both calls find their node through targetButton_, so they must run before it is
      // overwritten below.
      StopPulse();
      PutBack();
    }
  }
  guideId_ = guideId;
  Show();
  Root().SetAsLastSibling();
  if (!newTarget) mGuideSystem->GuideStepNumber.SetValue(guideId);

  currentDialogueIndex_ = 0;
  arrows_.SetShown(false);
  // A lifted target already remembers its home.
  if (target && !lifted_) {
    originalButtonParent_ = target->Parent();
    originalSiblingIndex_ = target->SiblingIndex();
  }
  dialogues_ = mGuideSystem->Lines(guideId);
  targetButton_ = target;
  isGuiding_ = true;

  ShowMaskLayer(true);
  // A fade or pop from the step before may still be running; left alive, it would write the same
  // alpha or scale as the new one.
  if (darkFade_) darkFade_->Kill();
  guidePanelDarkBG_->SetAlpha(0);
  darkFade_ = engine::Tweens::Fade(*guidePanelDarkBG_, kDarkAlpha, fadeDuration)->SetEase(engine::Ease::Linear);
  engine::Node& box = guideDialogue_.GetNode();
  box.SetActive(true);
  if (dialoguePop_) dialoguePop_->Kill();
  box.localScale = {0, 0};
  dialoguePop_ = engine::Tweens::Scale(box, 1.0f, duration)->SetEase(engine::Ease::OutElastic);
  // A step without lines goes straight on to its end from here.
  ShowNextLine();
}

void GuidePanel::ShowNextLine() {
  // The index is already past the line on screen. With two lines, Begin shows the first, one tap
  // shows the second and the next tap lands here.
  if (currentDialogueIndex_ >= dialogues_.size()) {
    if (guideId_ == GuideSystem::kLastStep) {
      m_PlayerData->IsNewPlayer.SetValue(false);
      CloseGuide();
    } else {
      StartButtonGuide();
    }
    return;
  }
  // A tap can come in mid-line. The old tween must stop before the text is cleared, or it would go
  // on writing into it, and its OnKill would silence the new line's voice if it ran later.
  StopTyping();
  engine::Text& text = *textDialogue_;
  const std::string line = engine::Tr(dialogues_[currentDialogueIndex_++]);
  text.text.clear();
  text.richText = true;
  auto stopVoice = [] { engine::AudioService::Instance().StopVoice(); };
  typing_ = engine::Tweens::Typing(text, line, kTypingSec)
                ->SetEase(engine::Ease::Linear)
                ->OnStart([] { engine::AudioService::Instance().PlayVoice("typingSound"); })
                ->OnComplete(stopVoice)
                ->OnKill(stopVoice);
}

void GuidePanel::StopTyping() {
  if (typing_) {
    // Moved out first, so typing_ is already empty if the kill callback leads back here.
    auto typing = std::move(typing_);
    typing->Kill();
  }
}

void GuidePanel::StartButtonGuide() {
  const int g = guideId_;
  engine::Node* target = targetButton_.Get();
  // With the target gone, the step is reported below instead of waiting for a tap that cannot
  // come.
  if (LiftsTarget(g) && target) {
    Lift(*target);
    guideDialogue_.SetShown(false);
    ShowArrow(target);
    Pulse(*target);
    if (TapEnds(g)) {
      // Beside the target's own action, not instead of it.
      if (auto* button = target->GetComponent<engine::Button>()) {
        // If this phase runs twice for a step, one tap must still end it once.
        DropTargetListener();
        targetClickListener_ = button->onClick.AddListener([this] { OnTargetButtonClicked(); });
        clickListenerOn_ = target;
      }
      // The number is left for OnTargetButtonClicked to set.
      return;
    }
  } else {
    guideDialogue_.SetShown(false);
    StopArrowAndDialogue();
  }
  mGuideSystem->GuideStepNumber.SetValue(g);
}

// The listener id is valid on the button it came from, so that node is remembered apart from
// targetButton_, which may have changed since.
void GuidePanel::DropTargetListener() {
  if (engine::Node* on = clickListenerOn_.Get())
    if (auto* button = on->GetComponent<engine::Button>()) button->onClick.RemoveListener(targetClickListener_);
  clickListenerOn_ = {};
}

void GuidePanel::ShowArrow(engine::Node* target) {
  // The arrow alone: a step's dialogue popping in at the same time (step
  // 8 points while it speaks) keeps its pop.
  StopArrow();
  if (!target) return;
  engine::Node& arrow = arrows_.GetNode();
  arrow.SetActive(true);
  arrow.SetAsLastSibling();
  const engine::Rect r = target->WorldRect();
  // A target at (100, 200), 80 wide and 60 high, puts the arrow at (140, 410), from where it bobs
  // down to y 360.
  const engine::Vec2 above{r.x + r.w * 0.5f, r.y + r.h + kArrowLift};
  arrow.SetWorldPosition(above);
  arrowBob_ = engine::Tweens::Move(arrow, {above.x, above.y - kArrowBob}, kArrowBobSec)
                  ->SetEase(engine::Ease::InOutSine)
                  ->SetLoops(-1, engine::LoopType::Yoyo);
}

void GuidePanel::OnTargetButtonClicked() {
  if (!isGuiding_) return;
  StopPulse();
  StopArrowAndDialogue();
  PutBack();
  DropTargetListener();
  Hide();
  isGuiding_ = false;
  // Set last: code watching the number may start the next step at once, and a Hide after that
  // would take the new step off the screen.
  mGuideSystem->GuideStepNumber.SetValue(guideId_);
}

void GuidePanel::StandBy() {
  BackTarget();
  isGuiding_ = false;
  Hide();
}

void GuidePanel::ShowTarget(engine::Node* target) {
  if (!target) return;
  if (lifted_ && targetButton_.Get() != target) {
    StopPulse();
    PutBack();
  }
  targetButton_ = target;
  ShowArrow(target);
  // The home is read before Lift, which changes the parent; for a target still lifted it would be
  // the common layer.
  if (!lifted_) {
    originalButtonParent_ = target->Parent();
    originalSiblingIndex_ = target->SiblingIndex();
  }
  Lift(*target);
  Pulse(*target);
}

void GuidePanel::BackTarget() {
  StopPulse();
  PutBack();
  StopArrowAndDialogue();
}

void GuidePanel::CloseGuide() {
  // Back home first: a button left on the common layer would pulse over
  // every later screen.
  StopPulse();
  PutBack();
  DropTargetListener();
  StopTyping();
  for (const auto& node : {targetButton_, arrows_.Ref(), guideDialogue_.Ref(), claw_.Ref(), guidePanelDarkBG_.Ref()})
    KillTweensOf(node);
  isGuiding_ = false;
  Close();
  m_PlayerData->IsNewPlayer.SetValue(false);
}

void GuidePanel::MaskOn(engine::Node* target, bool haveChildren) {
  // The hole starts at twice its size and closes in a quarter of a second. GuideBase reads the
  // move time for Slow alone, so the 1.0 has no effect here.
  mask_.Guide(target, GuideType::Rect, 2.0f, 0.25, TranslateType::Direct, 1.0, haveChildren);
}

// Callers store the target's parent and sibling index beforehand. A target already lifted is just
// brought to the front again.
void GuidePanel::Lift(engine::Node& target) {
  if (lifted_) {
    target.SetAsLastSibling();
    return;
  }
  engine::Node& common = engine::PanelService::Instance().LayerNode(engine::Layer::Common);
  target.SetParent(&common, true);
  target.SetAsLastSibling();
  lifted_ = true;
}

void GuidePanel::PutBack() {
  if (!lifted_) return;
  // Cleared before the checks, so the flag is off even when the target no longer exists.
  lifted_ = false;
  engine::Node* target = targetButton_.Get();
  if (!target) return;
  engine::Node* home = originalButtonParent_.Get();
  if (!home || home->IsDestroyQueued()) {
    // Its screen is gone; so is the button.
    target->Destroy();
    return;
  }
  // Parent first: the sibling index counts among the children of the home node.
  target->SetParent(home, true);
  target->SetSiblingIndex(originalSiblingIndex_);
}

void GuidePanel::Pulse(engine::Node& target) {
  // Puts the scale back to 1 first; a pulse restarted at 1.05 would swing between 1.05 and 1.1.
  StopPulse();
  pulse_ = engine::Tweens::Scale(target, kPulseScale, kPulseSec)
               ->SetEase(engine::Ease::OutBack)
               ->SetLoops(-1, engine::LoopType::Yoyo);
}

void GuidePanel::StopPulse() {
  if (pulse_) {
    pulse_->Kill();
    pulse_.reset();
  }
  // A killed pulse leaves the scale where it stood. This runs without a pulse too, so a target is
  // expected to rest at scale 1.
  if (engine::Node* target = targetButton_.Get()) target->localScale = {1, 1};
}

void GuidePanel::StopArrow() {
  if (arrowBob_) {
    arrowBob_->Kill();
    arrowBob_.reset();
  }
  KillTweensOf(arrows_.Ref());
}

void GuidePanel::StopArrowAndDialogue() {
  StopArrow();
  KillTweensOf(guideDialogue_.Ref());
}

void GuidePanel::Suspend() {
  if (suspended_) return;
  suspended_ = true;
  // PutBack clears lifted_, so Resume needs this copy to know whether to lift again.
  suspendedLifted_ = lifted_;
  if (lifted_) {
    StopPulse();
    PutBack();
  }
  Root().SetActive(false);
}

void GuidePanel::Resume() {
  if (!suspended_) return;
  suspended_ = false;
  // A guide that was hidden between steps stays out of sight.
  Root().SetActive(IsShown());
  if (suspendedLifted_)
    if (engine::Node* target = targetButton_.Get()) {
      Lift(*target);
      Pulse(*target);
      // Placed anew from the target's present position, and left out if the step was not pointing.
      if (arrows_.IsShown()) ShowArrow(target);
    }
}

}  // namespace stowlark
