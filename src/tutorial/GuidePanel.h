#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/panels/Panel.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Text.h"
#include "tutorial/GuideController.h"

namespace stowlark {

class GuideSystem;
class PlayerDataSystem;
class SkipGuidePanel;

// The tutorial: a step's lines typing themselves in a dialogue box over a
// dark layer, then a pointing phase that lifts the step's target above the
// layer, points an arrow at it and makes it pulse. A hole in the dark layer
// (GuideController) frames what the player may touch. Opened once by the
// main menu for a new player; hidden between steps; CloseGuide ends it for
// good.
//
// Opened by name ("GuidePanel"), its first open starts step 1 on the main
// menu's play button (its anchor) when the player is new and the tutorial can run
// (small level 1-1 on a board not dealt yet); otherwise the player stops
// being new and the panel stays hidden.
class GuidePanel : public engine::Panel {
 public:
  static constexpr double fadeDuration = 0.3;
  static constexpr double duration = 0.5;
  static constexpr engine::Ease easeType = engine::Ease::InOutSine;
  static constexpr float kDarkAlpha = 0.8f;
  static constexpr double kTypingSec = 1.0;
  static constexpr float kPulseScale = 1.1f;
  static constexpr double kPulseSec = 0.8;
  static constexpr float kArrowLift = 150.0f;  // canvas units above the target's top edge
  static constexpr float kArrowBob = 50.0f;
  static constexpr double kArrowBobSec = 0.5;

  // The open guide panel, or null.
  static GuidePanel* Current();

  GuidePanel();
  ~GuidePanel() override;

  // Starts a step with a new target.
  void GuideInit(int guideId, engine::Node* target);
  // Starts a step keeping the current target; the step number is set at once.
  void GuideInit(int guideId);
  // Makes `target` the current target: lifted, pulsing, pointed at.
  void ShowTarget(engine::Node* target);
  // Puts the current target back and stops its pulse and the arrow.
  void BackTarget();
  // Moves the arrow above `target` and lets it bob.
  void ShowArrow(engine::Node* target);
  // Ends the current step as if its target had been tapped.
  void OnTargetButtonClicked();
  // Ends the tutorial: the target goes back, the panel closes and the
  // player is new no more.
  void CloseGuide();
  // The pointing phase of the current step.
  void StartButtonGuide();
  // The next line, or the step's end after the last.
  void ShowNextLine();

  // The hole on the dark layer around `target` (or none), as every hook
  // of the play screen asks for it.
  void MaskOn(engine::Node* target, bool haveChildren = false);
  GuideController& Mask() { return mask_; }

  // The step shown now (0 before the first).
  int GuideID() const { return guideId_; }
  // Whether a step is under way (its lines or its pointing phase).
  bool IsGuiding() const { return isGuiding_; }
  // The step's target, or null.
  engine::Node* Target() const { return targetButton_.Get(); }
  // The lines of the step and the next one to show.
  size_t LineCount() const { return dialogues_.size(); }
  size_t LineIndex() const { return currentDialogueIndex_; }
  // Ends the guided part of a step without ending the step: the target goes
  // back and the panel hides until the next step.
  void StandBy();
  // Shows or hides the dark layer with the hole. It darkens the whole
  // screen: the plain shade over the bottom goes while it shows, or the two
  // would draw a darker band there.
  void ShowMaskLayer(bool shown) {
    guidePanelDarkBG_.SetShown(shown);
    if (shown) guidedarKBG_.SetShown(false);
  }
  // Shows or hides the plain shade over the bottom of the screen.
  void ShowShade(bool shown) { guidedarKBG_.SetShown(shown); }

  // Whether the current target sits on the common layer now.
  bool IsLifted() const { return lifted_; }
  // Hides the guide (target back in place) while a screen of the play
  // screen that must stay usable is up, and brings it back after.
  void Suspend();
  void Resume();
  bool IsSuspended() const { return suspended_; }

  // What the state dump shows of the guide.
  bool DialogueShown() const { return guideDialogue_.IsShown(); }
  bool ArrowShown() const { return arrows_.IsShown(); }
  bool SkipShown() const { return skipRoot_.IsShown(); }
  const std::string& Line() const { return textDialogue_->text; }

 protected:
  void OnInit(engine::PanelData* data) override;
  void OnOpen(engine::PanelData* data) override;
  void OnShow() override;
  void OnDestroy() override;
  // The back key opens the skip question instead of leaving the screen below.
  bool OnBack() override;

 private:
  void StartStepOne();
  void Begin(int guideId, engine::Node* target, bool newTarget);
  void Lift(engine::Node& target);
  void PutBack();
  void Pulse(engine::Node& target);
  void StopPulse();
  void StopArrow();
  void StopArrowAndDialogue();
  void StopTyping();
  void DropTargetListener();

  // Steps that lift their target, and those that a tap on it ends.
  static bool LiftsTarget(int step);
  static bool TapEnds(int step);

  GuideSystem* mGuideSystem = nullptr;
  PlayerDataSystem* m_PlayerData = nullptr;
  int guideId_ = 0;
  std::vector<std::string> dialogues_;
  size_t currentDialogueIndex_ = 0;
  engine::NodeRef targetButton_;
  engine::NodeRef originalButtonParent_;
  size_t originalSiblingIndex_ = 0;
  bool isGuiding_ = false;

  engine::Widget<engine::Image> guidePanelDarkBG_, rectMat_, circleMat_;
  engine::Widget<engine::Node> guidedarKBG_, guideDialogue_, arrows_, claw_, skipRoot_;
  engine::Widget<engine::Button> btnSkip_, dialogueFrameIMG_;
  engine::Widget<engine::Text> textDialogue_;

  GuideController mask_;
  SkipGuidePanel* skip_ = nullptr;  // attached: closes with this panel
  engine::TweenPtr pulse_, typing_, arrowBob_, darkFade_, dialoguePop_;
  uint64_t targetClickListener_ = 0;
  engine::NodeRef clickListenerOn_;
  bool lifted_ = false;
  bool suspended_ = false;
  bool suspendedLifted_ = false;
};

}  // namespace stowlark
