#include "tutorial/GuidePlayHooks.h"

#include <memory>

#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/framework/FrameEvent.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/panels/PanelService.h"
#include "play/ScreenAnchors.h"
#include "play/StoragePanel.h"
#include "play/UIViewSystem.h"
#include "play/WinPanel.h"
#include "puzzle/StoragePlaySystem.h"
#include "tutorial/GuidePanel.h"
#include "tutorial/GuideSystem.h"

namespace stowlark {

namespace {

GuideSystem& Steps() { return Stowlark::Interface().GetSystem<GuideSystem>(); }
StoragePlaySystem& Model() { return Stowlark::Interface().GetSystem<StoragePlaySystem>(); }

// The win panel's flag, true while it is shown to a new player.
engine::BindableProperty<bool>* WinFlag() {
  WinPanel* win = engine::PanelService::Instance().Get<WinPanel>();
  return win ? &win->ShownToNewPlayer() : nullptr;
}

// Screens of the play screen that must stay usable above the guide.
bool BlockingScreenShown() {
  auto& panels = engine::PanelService::Instance();
  for (const char* name : {"GameOverPanel", "PausePanel", "ResetConfirmPanel"})
    if (engine::Panel* p = panels.Get(name); p && p->IsShown()) return true;
  return false;
}

}  // namespace

GuidePlayHooks::GuidePlayHooks(StoragePanel& panel) : panel_(panel) {}

GuidePlayHooks::~GuidePlayHooks() = default;

GuidePlayHooks* GuidePlayHooks::Current() {
  return Stowlark::Exists() ? Steps().PlayHooks() : nullptr;
}

GuidePanel* GuidePlayHooks::Guide() { return GuidePanel::Current(); }

bool GuidePlayHooks::NewPlayer() const {
  return Stowlark::Interface().GetSystem<PlayerDataSystem>().IsNewPlayer.Value();
}

void GuidePlayHooks::OnBoxesSetUp(StoragePanel& panel) {
  if (!Stowlark::Interface().GetSystem<PlayerDataSystem>().IsNewPlayer.Value()) return;
  GuidePlayHooks* current = Steps().PlayHooks();
  if (!current || &current->panel_ != &panel) {
    Steps().SetPlayHooks(std::make_unique<GuidePlayHooks>(panel));
    GuidePlayHooks* made = Steps().PlayHooks();
    // The set goes with its screen. A tutorial left on the way (home from
    // the pause panel) is over: its lifted button goes home before the
    // screen's tree is destroyed.
    panel.UnregisterWhenDestroyed(engine::Unregister([made] {
      if (Current() != made) return;
      if (GuidePanel* guide = Guide()) guide->CloseGuide();
      Steps().SetPlayHooks(nullptr);
    }));
    made->registrations_.Add(Model().CanLevelUpList.RegisterWithInitValue(
        [made](const std::shared_ptr<std::vector<int>>& list) {
          made->OnReadyList(list ? list->size() : 0, list && !list->empty() ? list->front() : -1);
        }));
    made->registrations_.Add(Steps().GuideStepNumber.Register([made](const int& step) {
      if (step == 6) made->Later(kStepDelaySec, [made] { made->Step6(); });
    }));
    made->registrations_.Add(engine::FrameEvent::Register([made](float) { made->FollowBlockingScreens(); }));
  }
  Steps().PlayHooks()->SetUp();
}

void GuidePlayHooks::SetUp() {
  // The win panel exists from the screen's first activation on.
  if (!watchingWinFlag_)
    if (auto* flag = WinFlag()) {
      watchingWinFlag_ = true;
      registrations_.Add(flag->Register([this](const bool& shown) { OnWinPanelShow(shown); }));
    }
  if (auto* flag = WinFlag()) flag->SetValue(false);
  GuidePanel* guide = Guide();
  if (guide && guide->GuideID() == 1) {
    guide->GuideInit(2, &panel_.GeneratorButton());
    Mask([this] { return Box(0); });
  } else if (guide && remask_) {
    // A reset rebuilt the boxes the current step's hole framed.
    remask_();
  }
}

void GuidePlayHooks::OnReadyList(size_t ready, int firstReady) {
  GuidePanel* guide = Guide();
  if (!guide || !NewPlayer()) return;
  if (ready == 0) {
    return;
  }
  if (guide->GuideID() == 2) {
    guide->OnTargetButtonClicked();
    // Step 3 speaks of the full box: that one is lit.
    Mask([this, firstReady] { return Box(firstReady); });
    guide->GuideInit(3, &panel_.DoneButton());
    return;
  }
  if (ready == 2 && guide->GuideID() == 5 && !pointedAtDoneInStep5_) {
    pointedAtDoneInStep5_ = true;
    PointAtDone();
    // The press that packs the two ends the guided part of step 5: the
    // generator sits under the dark layer now, and two packs rarely win
    // the level, so keeping the layer would leave the player nothing to do.
    OnceOnDone([this] {
      if (GuidePanel* g = Guide(); g && g->GuideID() == 5) {
        g->StandBy();
      }
    });
    return;
  }
  if (ready == 3 && Steps().GuideStepNumber.Value() == 7 && !walkStarted_) {
    walkStarted_ = true;
    guide->ShowShade(false);
    PointAtDone();
    OnceOnDone([this] {
      GuidePanel* g = Guide();
      if (!g) return;
      const int last = BoxCount() - 1;
      g->BackTarget();
      Mask([this, last] { return Box(last); });
      g->GuideInit(8);
      g->ShowArrow(Box(last));
      OnceOnBox(last, [this, last] {
        WalkTo(last - 1);
        OnceOnBox(last - 1, [this, last] {
          WalkTo(last - 1);
          OnceOnBox(last - 1, [this] {
            WalkTo(0);
            OnceOnBox(0, [this] {
              LetGoOfRun();
              if (GuidePanel* end = Guide()) end->GuideInit(9);
            });
          });
        });
      });
    });
  }
}

void GuidePlayHooks::PointAtDone() {
  GuidePanel* guide = Guide();
  if (!guide) return;
  guide->BackTarget();
  guide->ShowTarget(&panel_.DoneButton());
  guide->ShowArrow(&panel_.DoneButton());
}

void GuidePlayHooks::OnWinPanelShow(bool shown) {
  GuidePanel* guide = Guide();
  if (!guide || !NewPlayer()) return;
  if (!shown) {
    if (guide->GuideID() == 4) Later(kStepDelaySec, [this] { Step5(); });
    return;
  }
  int next = 0;
  if (guide->GuideID() == 5) {
    guide->BackTarget();
    next = 6;
  } else if (guide->GuideID() == 3) {
    next = 4;
  } else {
    return;
  }
  // Only the next-level button takes a tap: leaving for the menu here would
  // end the tutorial before the steps that teach moving tiles.
  auto nextButton = [] { return UIViewSystem::Instance().Anchors().Find(Anchor::WinNextButton); };
  Mask(nextButton);
  guide->GuideInit(next, nextButton());
}

void GuidePlayHooks::Step5() {
  GuidePanel* guide = Guide();
  if (!guide) return;
  guide->BackTarget();
  Mask([this] { return &panel_.Board().BoxArea(); }, true);
  guide->GuideInit(5, &panel_.GeneratorButton());
}

void GuidePlayHooks::Step6() {
  GuidePanel* guide = Guide();
  if (!guide) return;
  Mask([this] { return &panel_.Board().BoxArea(); }, true);
  guide->BackTarget();
  guide->GuideInit(7, &panel_.GeneratorButton());
}

void GuidePlayHooks::WalkTo(int index) {
  LetGoOfRun();
  GuidePanel* guide = Guide();
  if (!guide) return;
  guide->ShowArrow(Box(index));
  guide->ShowMaskLayer(true);
  Mask([this, index] { return Box(index); });
}

void GuidePlayHooks::LetGoOfRun() {
  // The walk's taps show the boxes; the run each of them lifted goes back, so
  // no box stays picked up and no walk tap moves tiles.
  if (panel_.Selection().Has()) panel_.Selection().Cancel();
}

void GuidePlayHooks::Mask(std::function<engine::Node*()> target, bool haveChildren) {
  remask_ = [target = std::move(target), haveChildren] {
    if (GuidePanel* guide = Guide()) guide->MaskOn(target(), haveChildren);
  };
  remask_();
}

void GuidePlayHooks::OnceOnBox(int index, std::function<void()> action) {
  if (index < 0 || index >= BoxCount()) return;
  // A box's listeners are replaced whenever its state changes (a waiting
  // box opening); the listener comes back after each such change.
  auto fired = std::make_shared<bool>(false);
  auto add = std::make_shared<std::function<void()>>();
  *add = [this, index, fired, action] {
    engine::Node* box = Box(index);
    auto* button = box ? box->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    auto id = std::make_shared<uint64_t>(0);
    engine::NodeRef ref = box;
    *id = button->onClick.AddListener([fired, action, id, ref] {
      if (*fired) return;
      *fired = true;
      if (auto* b = ref ? ref->GetComponent<engine::Button>() : nullptr) b->onClick.RemoveListener(*id);
      action();
    });
  };
  (*add)();
  registrations_.Add(Model().TidyBox[index]->BoxState.Register([fired, add](const BoxState&) {
    if (!*fired) (*add)();
  }));
}

void GuidePlayHooks::OnceOnDone(std::function<void()> action) {
  // The Done button's listeners are replaced whenever the list of ready
  // boxes changes; its press shows in the model as a Compound action.
  auto fired = std::make_shared<bool>(false);
  registrations_.Add(Model().LastClickState.Register([fired, action](const ClickState& state) {
    if (*fired || state != ClickState::Compound) return;
    *fired = true;
    action();
  }));
}

void GuidePlayHooks::FollowBlockingScreens() {
  GuidePanel* guide = Guide();
  if (!guide) return;
  const bool blocked = BlockingScreenShown();
  if (blocked && !guide->IsSuspended()) {
    guide->Suspend();
  } else if (!blocked && guide->IsSuspended()) {
    guide->Resume();
    if (remask_) remask_();
  }
}

void GuidePlayHooks::Later(double seconds, std::function<void()> fn) {
  // Bound to the play screen: dropped when it closes.
  engine::Scheduler::Instance().After(seconds, std::move(fn), engine::NodeRef(&panel_.Root()));
}

engine::Node* GuidePlayHooks::Box(int index) const {
  if (index < 0 || index >= panel_.Board().BoxCount()) return nullptr;
  return &panel_.Board().BoxButton(index);
}

int GuidePlayHooks::BoxCount() const { return panel_.Board().BoxCount(); }

}  // namespace stowlark
