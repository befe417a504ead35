// Box taps of the play screen: selecting a run, cancelling, moving it and
// the flights of a move.
#include <algorithm>

#include "core/PlayerDataSystem.h"
#include "engine/audio/AudioService.h"
#include "engine/platform/GameClock.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "play/StoragePanel.h"
#include "puzzle/BoardMove.h"

namespace stowlark {

using engine::Node;
using engine::NodeRef;
using engine::Tweens;

namespace {

// Handles taps on the boxes as a two-step move: the first tap lifts a run of tiles, the second
// moves it to another box or puts it back. LastClickSelectItem, previousButton and onClickTidyBox
// describe the selection together, and ClearSelection resets them together. A move changes the
// model through BoardMove first; copies of the tiles then fly while the real ones wait hidden in
// the target box. selectionSerial_ goes up with each selection and move, so a delayed callback can
// tell whether its selection is still the current one.
void Play(const char* sound) { engine::AudioService::Instance().PlaySound(sound); }

// Base flight time of a move by the number of selected tiles.
double MoveBaseTime(int n) {
  // Bigger runs get a shorter base because ItemsAnimationMove adds 0.08 s for each further tile: 2
  // tiles end after 0.28 s, 10 tiles after 0.73 s.
  if (n >= 1 && n <= 2) return 0.2;
  if (n >= 3 && n <= 5) return 0.1;
  if (n >= 6 && n <= 8) return 0.03;
  if (n >= 9 && n <= 10) return 0.01;
  return 1.0;
}

}  // namespace

void StoragePanel::TidyBoxButtonClick(int index) {
  // The claw works on tile positions it picked up at its start.
  if (badCat_.isMove) return;
  const double t = engine::GameClock::Now();
  if (t - lastButtonClickTime < clickInterval) return;
  auto& model = *m_StoragePlaySystem;
  model.LastClickState.SetValue(ClickState::NoOperation);
  lastButtonClickTime = t;
  if (index < 0 || index >= static_cast<int>(tidyBoxTransform.size()) || !tidyBoxTransform[index]) return;
  const auto currentlist = GetChildAll(*tidyBoxTransform[index]);

  if (!LastClickSelectItem) {
    SelectItem(currentlist, index);
    return;
  }
  // A second tap on the same box, or on one the model refuses as a target, cancels the selection.
  if (previousButton == storageBoxButtonList[index] || !model.GetMoveState(index)) {
    RestItem();
    return;
  }
  MoveItems(index);
  Play("itemMove");
}

void StoragePanel::StopHint() {
  if (tweeners.empty()) return;
  for (auto& tween : tweeners)
    if (tween) tween->Kill();
  // A killed hint can leave its tiles at any size, so they are brought back to full scale.
  for (auto& ref : initialScales)
    if (Node* n = ref.Get()) Tweens::Scale(*n, 1.0f, 0.01);
  tweeners.clear();
  initialScales.clear();
  if (cueProp)
    if (auto* b = cueProp->GetComponent<engine::Button>()) b->interactable = true;
}

void StoragePanel::SelectItem(const std::vector<Node*>& currentlist, int index) {
  // Comes before the empty check, so tapping an empty box ends the hint too.
  StopHint();
  if (currentlist.empty()) return;
  auto& model = *m_StoragePlaySystem;
  Play("itemSelect");
  // Has to be set before GetCurrentBoxItems is asked for the length of the run.
  model.onClickTidyBox = model.TidyBox[index];
  previousButton = storageBoxButtonList[index];
  ++selectionSerial_;

  // The limit keeps the unsigned subtraction below from wrapping. With 6 tiles and a run of 2, the
  // tiles at 4 and 5 are taken.
  const int a = std::min<int>(model.GetCurrentBoxItems(), static_cast<int>(currentlist.size()));
  LastClickSelectItem.emplace();
  for (size_t k = currentlist.size() - a; k < currentlist.size(); ++k) LastClickSelectItem->emplace_back(currentlist[k]);
  for (auto& ref : *LastClickSelectItem) {
    Node& tile = *ref;
    Tweens::LocalMoveY(tile, tile.LocalPosition().y + 30.0f, 0.2);
    Tweens::Scale(tile, 1.1f, 0.2);
    // Loops without end, so it is kept in scaleTweens for KillPulses to stop.
    scaleTweens.push_back(
        Tweens::Scale(tile, 1.1f, 0.5)->SetEase(engine::Ease::InOutSine)->SetLoops(-1, engine::LoopType::Yoyo));
  }
}

void StoragePanel::KillPulses() {
  for (auto& tween : scaleTweens)
    if (tween) tween->Kill();
  scaleTweens.clear();
}

// Only forgets the selection: lifted tiles stay where they are and pulses go on unless the caller
// deals with them.
void StoragePanel::ClearSelection() {
  LastClickSelectItem.reset();
  previousButton = NodeRef();
  m_StoragePlaySystem->onClickTidyBox.reset();
}

void StoragePanel::RestItem() {
  if (!LastClickSelectItem) return;
  auto& model = *m_StoragePlaySystem;
  Play("itemSelect");
  const int b = SelectedBox();
  const int c = b >= 0 ? model.TidyBox[b]->Count() : 0;
  const int a = model.onClickTidyBox ? model.GetCurrentBoxItems() : 0;
  KillPulses();
  // After a sort, or with no selected box, there are no slots to settle into, so the selection is
  // dropped at once.
  if (model.LastClickState.Value() == ClickState::Sort || b < 0) {
    ClearSelection();
    return;
  }
  auto seq = Tweens::NewSequence();
  bool any = false;
  for (size_t k = 0; k < LastClickSelectItem->size(); ++k) {
    Node* tile = (*LastClickSelectItem)[k].Get();
    // The run fills the last slots in use: with 7 tiles and a run of 3, it returns to slots 4, 5
    // and 6.
    Node* slot = StorageBoxTransformList[b] ? StorageBoxTransformList[b]->Child(c - a + static_cast<int>(k)) : nullptr;
    if (!tile || !slot) continue;
    // The lift was purely vertical, so x is kept and only the slot's height is used.
    const engine::Vec2 to{tile->WorldPosition().x, slot->WorldPosition().y};
    seq->Join(Tweens::Move(*tile, to, 0.2));
    seq->Join(Tweens::Scale(*tile, 1.0f, 0.2));
    any = true;
  }
  // Settling keeps the selection for its 0.2 s; a tap in between still
  // counts as a second tap of it.
  const int serial = selectionSerial_;
  // If another selection or a move has begun meanwhile, the serial differs and the newer selection
  // is left alone.
  auto clear = [this, serial, alive = AliveGuard()] {
    if (alive() && serial == selectionSerial_) ClearSelection();
  };
  if (!any) {
    clear();
    return;
  }
  seq->OnComplete(clear);
}

void StoragePanel::MoveItems(int target) {
  KillPulses();
  auto& model = *m_StoragePlaySystem;
  const int source = SelectedBox();
  std::vector<NodeRef> selected = LastClickSelectItem ? *LastClickSelectItem : std::vector<NodeRef>{};
  // A quick second tap can catch the lift still running, and it would pull against the flight.
  for (auto& ref : selected)
    if (Node* n = ref.Get()) engine::TweenManager::Instance().KillTarget(n);
  // A box holds ten tiles, so 8 in the target leave room for 2. This is counted before
  // ItemsAnimationMove puts the moved tiles in there.
  const int room = 10 - static_cast<int>(GetChildAll(*tidyBoxTransform[target]).size());

  const MoveResult result = BoardMove::Move(model, target);
  // Keeps a settling animation begun by RestItem from clearing the selection later.
  ++selectionSerial_;
  if (!result.moved) {
    ClearSelection();
    return;
  }
  // Reads LastClickSelectItem itself, so the selection may be cleared only afterwards.
  ItemsAnimationMove(target, room);

  const int n = static_cast<int>(selected.size());
  if (room < n && source >= 0) {
    // Tiles that did not fit settle back, one after another.
    auto seq = Tweens::NewSequence();
    Node* container = tidyBoxTransform[source].Get();
    const auto tiles = GetChildAll(*container);
    for (int k = room; k < n; ++k) {
      Node* tile = selected[k].Get();
      if (!tile) continue;
      // The tiles that fly have already left the source box, so this index is the final place of
      // one that stays.
      const auto pos = std::find(tiles.begin(), tiles.end(), tile) - tiles.begin();
      Node* slot = StorageBoxTransformList[source]->Child(static_cast<size_t>(pos));
      if (!slot) continue;
      seq->Append(Tweens::Move(*tile, slot->WorldPosition(), duration * 0.5));
      seq->Join(Tweens::Scale(*tile, 1.0f, duration * 0.5));
    }
  }
  if (result.revealed > 0 && source >= 0) {
    Node* container = tidyBoxTransform[source].Get();
    const auto tiles = GetChildAll(*container);
    const auto& items = model.TidyBox[source]->Items();
    for (int k = 0; k < result.revealed; ++k) {
      // Counts back from the end of the list: with 6 items left and 2 revealed, the tiles at 5 and
      // 4 are redrawn.
      const int pos = static_cast<int>(items.size()) - 1 - k;
      if (pos >= 0 && pos < static_cast<int>(tiles.size())) SetItem(*tiles[pos], items[pos]);
    }
  }
  ClearSelection();
}

// The box buttons are off during the flight and come back in land, which also runs when nothing
// flies or the sequence is killed.
void StoragePanel::ItemsAnimationMove(int targetindex, int residue) {
  SetBoxButtonsInteractable(false);
  const std::vector<NodeRef> selected = LastClickSelectItem ? *LastClickSelectItem : std::vector<NodeRef>{};
  const int n = static_cast<int>(selected.size());
  const double base = MoveBaseTime(n);
  Node* container = tidyBoxTransform[targetindex].Get();
  auto seq = Tweens::NewSequence();
  bool flying = false;
  for (int k = 0; k < std::min(residue, n); ++k) {
    Node* tile = selected[k].Get();
    Node* slot = GetTargetTransform(targetindex);
    if (!tile || !slot) continue;
    tile->SetParent(container);
    // Copied while the tile is still active; the tile itself already belongs to the target and
    // stays hidden until land.
    Node* flyer = CopyAt(*tile, *storageItemsTempList);
    tile->SetActive(false);
    seq->Join(Tweens::Move(*flyer, slot->WorldPosition(), base + k * 0.08));
    seq->Join(Tweens::Scale(*flyer, 1.0f, base + k * 0.08));
    flying = true;
  }
  auto land = [this, targetindex, alive = AliveGuard(), done = std::make_shared<bool>(false)] {
    if (*done || !alive()) return;
    *done = true;
    Node* box = tidyBoxTransform[targetindex].Get();
    Node* normal = StorageBoxTransformList[targetindex].Get();
    if (box && normal) {
      const auto tiles = GetChildAll(*box);
      for (size_t i = 0; i < tiles.size(); ++i) {
        tiles[i]->SetActive(true);
        // Places every tile of the box, not only the new ones, so all of them end exactly on their
        // slots.
        if (Node* slot = normal->Child(i)) tiles[i]->SetWorldPosition(slot->WorldPosition());
        tiles[i]->localScale = {1, 1};
      }
    }
    SetBoxButtonsInteractable(true);
    for (auto& child : storageItemsTempList->Children()) child->Destroy();
  };
  if (!flying) {
    seq->Kill();
    land();
    return;
  }
  seq->OnComplete(land);
  seq->OnKill(land);
}

void StoragePanel::OnLastClickState(ClickState state) {
  if (state != ClickState::Move && HasSelection()) {
    RestItem();
    // The board has changed under the run: the tiles settle back, but a
    // tap during the settling must not move the old run.
    ClearSelection();
  }
  auto& model = *m_StoragePlaySystem;
  // The refresh button is touched only while the prop is allowed and in stock; it is then off
  // right after a sort and on in any other state.
  if (model.propBanType != PropBandType::RefreshProp && model.propBanType != PropBandType::AllProps &&
      m_PlayerDataSystem->Value(PlayerType::RefreshProp) != 0 && resetProp) {
    if (auto* b = resetProp->GetComponent<engine::Button>()) b->interactable = state != ClickState::Sort;
  }
}

}  // namespace stowlark
