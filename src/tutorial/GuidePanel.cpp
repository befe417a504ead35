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
#include "puzzle/StoragePlaySystem.h"
#include "tutorial/GuideSystem.h"
#include "tutorial/SkipGuidePanel.h"
#include "engine/platform/Language.h"

namespace stowlark {

namespace {

template <typename T>
T* Get(const engine::NodeRef& node) {
  return node ? node->GetComponent<T>() : nullptr;
}

void KillTweensOf(const engine::NodeRef& node) {
  if (node) engine::TweenManager::Instance().KillTarget(node.Get());
}

// The tutorial plays on small level 1-1 from a board it deals itself; on
// any other board its holes would frame boxes it did not fill.
bool CanStart(PlayerDataSystem& players) {
  if (players.Value(PlayerType::CurrentLevel) != 1 || players.Value(PlayerType::CurrentSmallLevel) != 1) return false;
  auto& model = Stowlark::Interface().GetSystem<StoragePlaySystem>();
  if (model.IsNewLevel.Value()) return true;
  for (const auto& box : model.TidyBox)
    if (!box->Items().empty()) return false;
  return true;
}

}  // namespace

GuidePanel::GuidePanel() = default;
GuidePanel::~GuidePanel() = default;

GuidePanel* GuidePanel::Current() { return engine::PanelService::Instance().Get<GuidePanel>(); }

void GuidePanel::OnInit(engine::PanelData*) {
  auto& arch = Stowlark::Interface();
  mGuideSystem = &arch.GetSystem<GuideSystem>();
  m_PlayerData = &arch.GetSystem<PlayerDataSystem>();
  Bind(guidePanelDarkBG, "guidePanelDarkBG");
  Bind(guidedarKBG, "guidedarKBG");
  Bind(btnSkip, "btnSkip");
  Bind(guideDialogue, "guideDialogue");
  Bind(dialogueFrameIMG, "dialogueFrameIMG");
  Bind(textDialogue, "textDialogue");
  Bind(arrows, "arrows");
  Bind(claw, "claw");
  Bind(SkipGuidePanel_, "SkipGuidePanel");
  guideBtnBool = {{1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, true}, {7, true}, {8, false}, {9, false}};
  guideBtnClickBool = {{1, true}, {2, false}, {3, true}, {4, true}, {5, false},
                       {6, true}, {7, false}, {8, false}, {9, true}};

  if (engine::Node* layer = guidePanelDarkBG.Get()) {
    auto material = [layer](const char* name) -> std::shared_ptr<engine::Material> {
      auto* image = Get<engine::Image>(engine::NodeRef(layer->Find(name)));
      return image ? image->material : nullptr;
    };
    mask_.Awake(*layer, material("rectMat"), material("circleMat"));
  }
  skip_ = engine::PanelService::Instance().Attach<SkipGuidePanel>(*this, SkipGuidePanel_.Get());
  if (skip_) skip_->onConfirm = [this] { CloseGuide(); };
  OnClick(btnSkip.Get(), [this] {
    if (skip_) skip_->Show();
  });
  if (auto* frame = Get<engine::Button>(dialogueFrameIMG)) frame->onClick.RemoveAllListeners();
  if (arrows) arrows->SetActive(false);
  if (claw) claw->SetActive(false);
  UnregisterWhenDestroyed(engine::FrameEvent::Register([this](float dt) { mask_.Update(dt); }));
}

void GuidePanel::OnOpen(engine::PanelData*) {
  // The main menu opens the guide for step 1; later opens change nothing.
  if (GuideID == 0 && !isGuiding) StartStepOne();
}

void GuidePanel::OnShow() {
  // A guide without a step has nothing to show (a tutorial that cannot run).
  if (GuideID == 0) Hide();
}

void GuidePanel::StartStepOne() {
  // A tutorial that cannot run leaves the panel hidden; nothing opens it again.
  if (!m_PlayerData->IsNewPlayer.Value()) return;
  if (!CanStart(*m_PlayerData)) {
    engine::Log::Info("GuidePanel: not a fresh first small level, the tutorial is over");
    m_PlayerData->IsNewPlayer.SetValue(false);
    return;
  }
  engine::Panel* menu = engine::PanelService::Instance().Get("MainPanel");
  engine::Node* start = menu ? menu->Root().Find("**/btnStart") : nullptr;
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

void GuidePanel::GuideInit(int guideId) { Begin(guideId, targetButton.Get(), false); }

void GuidePanel::Begin(int guideId, engine::Node* target, bool newTarget) {
  if (newTarget) {
    StopArrowAndDialogue();
    // A step that takes a new target leaves the old one where it belongs.
    if (lifted_ && targetButton.Get() != target) {
      StopPulse();
      PutBack();
    }
  }
  GuideID = guideId;
  Show();
  Root().SetAsLastSibling();
  if (!newTarget) mGuideSystem->GuideStepNumber.SetValue(guideId);

  currentDialogueIndex = 0;
  if (arrows) arrows->SetActive(false);
  // A lifted target already remembers its home.
  if (target && !lifted_) {
    originalButtonParent = target->Parent();
    originalSiblingIndex = target->SiblingIndex();
  }
  dialogues = mGuideSystem->Lines(guideId);
  targetButton = target;
  isGuiding = true;

  if (auto* dark = Get<engine::Image>(guidePanelDarkBG)) {
    guidePanelDarkBG->SetActive(true);
    if (darkFade_) darkFade_->Kill();
    dark->SetAlpha(0);
    darkFade_ = engine::Tweens::Fade(*dark, kDarkAlpha, fadeDuration)->SetEase(engine::Ease::Linear);
  }
  if (engine::Node* box = guideDialogue.Get()) {
    box->SetActive(true);
    if (dialoguePop_) dialoguePop_->Kill();
    box->localScale = {0, 0};
    dialoguePop_ = engine::Tweens::Scale(*box, 1.0f, duration)->SetEase(engine::Ease::OutElastic);
  }
  OnClick(
      dialogueFrameIMG.Get(),
      [this] {
        if (isGuiding) ShowNextLine();
      },
      engine::ClickSound::None);
  ShowNextLine();
}

void GuidePanel::ShowNextLine() {
  if (currentDialogueIndex >= dialogues.size()) {
    if (GuideID == GuideSystem::kLastStep) {
      m_PlayerData->IsNewPlayer.SetValue(false);
      CloseGuide();
    } else {
      StartButtonGuide();
    }
    return;
  }
  StopTyping();
  auto* text = Get<engine::Text>(textDialogue);
  const std::string line = engine::Tr(dialogues[currentDialogueIndex++]);
  if (!text) return;
  text->text.clear();
  text->richText = true;
  auto stopVoice = [] { engine::AudioService::Instance().StopVoice(); };
  typing_ = engine::Tweens::Typing(*text, line, kTypingSec)
                ->SetEase(engine::Ease::Linear)
                ->OnStart([] { engine::AudioService::Instance().PlayVoice("typingSound"); })
                ->OnComplete(stopVoice)
                ->OnKill(stopVoice);
}

void GuidePanel::StopTyping() {
  if (typing_) {
    auto typing = std::move(typing_);
    typing->Kill();
  }
}

void GuidePanel::StartButtonGuide() {
  const int g = GuideID;
  engine::Node* target = targetButton.Get();
  if (guideBtnBool[g] && target) {
    Lift(*target);
    if (guideDialogue) guideDialogue->SetActive(false);
    ShowArrow(target);
    Pulse(*target);
    if (guideBtnClickBool[g]) {
      if (auto* button = target->GetComponent<engine::Button>()) {
        if (clickListenerOn_)
          if (auto* old = clickListenerOn_->GetComponent<engine::Button>()) old->onClick.RemoveListener(targetClickListener_);
        targetClickListener_ = button->onClick.AddListener([this] { OnTargetButtonClicked(); });
        clickListenerOn_ = target;
      }
      return;
    }
  } else {
    if (guideDialogue) guideDialogue->SetActive(false);
    StopArrowAndDialogue();
  }
  mGuideSystem->GuideStepNumber.SetValue(g);
}

void GuidePanel::ShowArrow(engine::Node* target) {
  StopArrowAndDialogue();
  engine::Node* arrow = arrows.Get();
  if (!arrow || !target) return;
  arrow->SetActive(true);
  arrow->SetAsLastSibling();
  const engine::Rect r = target->WorldRect();
  const engine::Vec2 above{r.x + r.w * 0.5f, r.y + r.h + kArrowLift};
  arrow->SetWorldPosition(above);
  arrowBob_ = engine::Tweens::Move(*arrow, {above.x, above.y - kArrowBob}, kArrowBobSec)
                  ->SetEase(engine::Ease::InOutSine)
                  ->SetLoops(-1, engine::LoopType::Yoyo);
}

void GuidePanel::OnTargetButtonClicked() {
  if (!isGuiding) return;
  StopPulse();
  StopArrowAndDialogue();
  PutBack();
  if (clickListenerOn_)
    if (auto* button = clickListenerOn_->GetComponent<engine::Button>()) button->onClick.RemoveListener(targetClickListener_);
  clickListenerOn_ = {};
  Hide();
  isGuiding = false;
  mGuideSystem->GuideStepNumber.SetValue(GuideID);
}

void GuidePanel::ShowTarget(engine::Node* target) {
  if (!target) return;
  if (lifted_ && targetButton.Get() != target) {
    StopPulse();
    PutBack();
  }
  targetButton = target;
  ShowArrow(target);
  if (!lifted_) {
    originalButtonParent = target->Parent();
    originalSiblingIndex = target->SiblingIndex();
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
  if (clickListenerOn_)
    if (auto* button = clickListenerOn_->GetComponent<engine::Button>()) button->onClick.RemoveListener(targetClickListener_);
  clickListenerOn_ = {};
  StopTyping();
  for (const auto& node : {targetButton, arrows, guideDialogue, claw, guidePanelDarkBG}) KillTweensOf(node);
  isGuiding = false;
  Close();
  m_PlayerData->IsNewPlayer.SetValue(false);
}

void GuidePanel::MaskOn(engine::Node* target, bool haveChildren) {
  mask_.Guide(target, GuideType::Rect, 2.0f, 0.25, TranslateType::Direct, 1.0, haveChildren);
}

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
  lifted_ = false;
  engine::Node* target = targetButton.Get();
  if (!target) return;
  engine::Node* home = originalButtonParent.Get();
  if (!home || home->IsDestroyQueued()) {
    // Its screen is gone; so is the button.
    target->Destroy();
    return;
  }
  target->SetParent(home, true);
  target->SetSiblingIndex(originalSiblingIndex);
}

void GuidePanel::Pulse(engine::Node& target) {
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
  if (engine::Node* target = targetButton.Get()) target->localScale = {1, 1};
}

void GuidePanel::StopArrowAndDialogue() {
  if (arrowBob_) {
    arrowBob_->Kill();
    arrowBob_.reset();
  }
  KillTweensOf(arrows);
  KillTweensOf(guideDialogue);
}

void GuidePanel::Suspend() {
  if (suspended_) return;
  suspended_ = true;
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
  Root().SetActive(IsShown());
  if (suspendedLifted_)
    if (engine::Node* target = targetButton.Get()) {
      Lift(*target);
      Pulse(*target);
      if (arrows && arrows->ActiveSelf()) ShowArrow(target);
    }
}

}  // namespace stowlark
