// The bad cat on the play screen: a claw takes a tile from one box, puts it
// in place of a tile of another kind in a second box and brings that one
// back.
#include "engine/audio/AudioService.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "play/StoragePanel.h"

namespace stowlark {

using engine::Node;
using engine::NodeRef;
using engine::Tweens;

void StoragePanel::BadCatOn() {
  if (badCat_.isMove) return;
  const auto swap = badCat_.BadCatOn(*m_StoragePlaySystem, generation_);
  if (btnLaundryBag)
    if (auto* b = btnLaundryBag->GetComponent<engine::Button>()) b->interactable = false;
  if (!swap) return;
  engine::AudioService::Instance().PlaySound("MeowSound");
  RunClaw(*swap);
}

void StoragePanel::RunClaw(const BadCatSwap& swap) {
  Node* claw = FindWidget(swap.leftClaw ? "BadCatClawLeft" : "BadCatClawRight");
  Node* takeBox = tidyBoxTransform[swap.take].Get();
  Node* placeBox = tidyBoxTransform[swap.place].Get();
  Node* source = takeBox ? takeBox->Child(swap.sourceChildIndex) : nullptr;
  Node* target = placeBox ? placeBox->Child(swap.targetChildIndex) : nullptr;
  Node* carried = claw ? claw->FindChild("itemCarried") : nullptr;
  auto finish = [this, alive = AliveGuard()] {
    if (!alive()) return;
    for (auto& child : storageItemsTempList->Children()) child->Destroy();
    badCat_.Finish();
    BtnLaundryBagSetTrue();
  };
  if (!claw || !source || !target || !carried) {
    // Without its views the swap still happens, so model and screen agree.
    BadCat::Apply(*m_StoragePlaySystem, swap);
    finish();
    return;
  }
  // The claws wait off the canvas, where a wide window would show them: they
  // show only while they run.
  claw->SetActive(true);
  NodeRef clawRef(claw);
  const engine::Vec2 home = claw->WorldPosition();
  const engine::Vec2 sourcePos = source->WorldPosition();
  const engine::Vec2 targetPos = target->WorldPosition();
  const auto ease = engine::Ease::InOutQuad;
  NodeRef sourceRef(source), targetRef(target), carriedRef(carried);
  // 0: nothing swapped yet, 1: the source is taken, 2: both replaced.
  auto stage = std::make_shared<int>(0);

  auto seq = Tweens::NewSequence();
  seq->Append(Tweens::Move(*claw, sourcePos, clawMoveDuration)->SetEase(ease));
  seq->AppendCallback([this, swap, sourceRef, carriedRef, stage, alive = AliveGuard()] {
    if (!alive()) return;
    // -1: the board changed under the claw; the run carries nothing.
    if (!BadCat::TakeSource(*m_StoragePlaySystem, swap)) {
      *stage = -1;
      return;
    }
    *stage = 1;
    if (Node* s = sourceRef.Get()) {
      s->SetActive(false);
      SetItem(*s, swap.targetConfig);
    }
    if (Node* c = carriedRef.Get()) {
      SetItem(*c, swap.sourceConfig);
      c->SetActive(true);
    }
  });
  seq->Append(Tweens::Move(*claw, targetPos, clawMoveDuration)->SetEase(ease));
  seq->AppendCallback([this, swap, sourceRef, targetRef, carriedRef, stage, alive = AliveGuard()] {
    if (!alive() || *stage != 1) return;
    if (!BadCat::PutSource(*m_StoragePlaySystem, swap)) {
      // The take was undone: the source tile shows its own kind again.
      *stage = -1;
      if (Node* s = sourceRef.Get()) {
        SetItem(*s, swap.sourceConfig);
        s->SetActive(true);
      }
      if (Node* c = carriedRef.Get()) c->SetActive(false);
      return;
    }
    *stage = 2;
    if (Node* t = targetRef.Get()) SetItem(*t, swap.sourceConfig);
    if (Node* c = carriedRef.Get()) SetItem(*c, swap.targetConfig);
  });
  seq->Append(Tweens::Move(*claw, sourcePos, clawMoveDuration)->SetEase(ease));
  seq->AppendCallback([sourceRef, carriedRef, stage] {
    if (*stage != 2) return;
    if (Node* s = sourceRef.Get()) s->SetActive(true);
    if (Node* c = carriedRef.Get()) c->SetActive(false);
  });
  seq->Append(Tweens::Move(*claw, home, clawMoveDuration));
  auto ended = std::make_shared<bool>(false);
  auto end = [this, finish, ended, stage, swap, sourceRef, targetRef, carriedRef, clawRef, alive = AliveGuard()] {
    if (*ended) return;
    *ended = true;
    if (Node* c = clawRef.Get()) c->SetActive(false);
    // A run cut short after the take still puts the source tile down, so
    // no tile is lost or doubled in the model.
    if (*stage == 1 && alive()) {
      const bool put = BadCat::PutSource(*m_StoragePlaySystem, swap);
      if (Node* s = sourceRef.Get()) {
        SetItem(*s, put ? swap.targetConfig : swap.sourceConfig);
        s->SetActive(true);
      }
      if (Node* t = targetRef.Get(); t && put) SetItem(*t, swap.sourceConfig);
      if (Node* c = carriedRef.Get()) c->SetActive(false);
    }
    finish();
  };
  seq->OnComplete(end);
  seq->OnKill(end);
}

}  // namespace stowlark
