/*
 * Turns taps on boxes into a lift, a put-back or a move of the top run, keeping the board model
 * and the tile views in step. A tap with nothing held lifts; the next one either settles the run
 * back or hands it to BoardMove and lets copies of the tiles fly. The hold lives in two places,
 * tiles_ here and onClickTidyBox in the model, which are set and dropped together. Callbacks that
 * run when a tween ends first check that the owner is alive, and the settling one also that
 * serial_ has not moved on.
 */
#include "play/RunSelection.h"

#include <algorithm>

#include "engine/audio/AudioService.h"
#include "engine/panels/Panel.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"
#include "play/BoardView.h"
#include "puzzle/BoardMove.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

using engine::Node;
using engine::NodeRef;
using engine::Tweens;

namespace {

void Play(const char* sound) { engine::AudioService::Instance().PlaySound(sound); }

// Base flight time of a move by the number of tiles in the run.
double MoveBaseTime(int n) {
  // Longer runs get a shorter base, while FlyRun adds 0.08 s for each further tile: the last of 3
  // takes 0.1 + 2 * 0.08 = 0.26 s, the last of 10 takes 0.01 + 9 * 0.08 = 0.73 s. A count outside
  // 1 to 10 gets 1.0.
  if (n >= 1 && n <= 2) return 0.2;
  if (n >= 3 && n <= 5) return 0.1;
  if (n >= 6 && n <= 8) return 0.03;
  if (n >= 9 && n <= 10) return 0.01;
  return 1.0;
}

}  // namespace

int RunSelection::Box() const {
  if (!model_.onClickTidyBox) return -1;
  return model_.IndexOf(model_.onClickTidyBox.get());
}

bool RunSelection::Holds(const Node* tile) const {
  if (!tiles_) return false;
  return std::any_of(tiles_->begin(), tiles_->end(), [tile](const NodeRef& ref) { return ref.Get() == tile; });
}

void RunSelection::Tap(int box) {
  // Reset first: PutBack reads this state, and a Sort left from earlier would make it skip the
  // slide back.
  model_.LastClickState.SetValue(ClickState::NoOperation);
  if (box < 0 || box >= board_.BoxCount()) return;
  if (!tiles_) {
    Lift(box);
    return;
  }
  if (Box() == box || !model_.GetMoveState(box)) {
    PutBack();
    return;
  }
  Move(box);
  Play("itemMove");
}

void RunSelection::Lift(int box) {
  // Called before the box is looked at, so a tap on an empty box stops a hint too.
  if (onLift_) onLift_();
  const auto tiles = board_.Tiles(box);
  if (tiles.empty()) return;
  Play("itemSelect");
  model_.onClickTidyBox = model_.TidyBox[box];
  // After Cancel an old settling is still running; the new number keeps its end from dropping the
  // run lifted here.
  ++serial_;
  // The run is the top end of the box: with 7 tiles and a run of 3, k goes over 4, 5 and 6.
  const int a = std::min<int>(model_.GetCurrentBoxItems(), static_cast<int>(tiles.size()));
  tiles_.emplace();
  for (size_t k = tiles.size() - a; k < tiles.size(); ++k) tiles_->emplace_back(tiles[k]);
  for (auto& ref : *tiles_) {
    Node& tile = *ref;
    Tweens::LocalMoveY(tile, tile.LocalPosition().y + 30.0f, 0.2);
    Tweens::Scale(tile, 1.1f, 0.2);
    // These loops never end by themselves, so each is kept for KillPulses.
    pulses_.push_back(Tweens::Scale(tile, 1.1f, 0.5)->SetEase(engine::Ease::InOutSine)->SetLoops(-1, engine::LoopType::Yoyo));
  }
}

void RunSelection::KillPulses() {
  for (auto& tween : pulses_)
    if (tween) tween->Kill();
  pulses_.clear();
}

// Moves no tile; a settling that PutBack has started runs on to its end.
void RunSelection::Clear() {
  KillPulses();
  tiles_.reset();
  model_.onClickTidyBox.reset();
}

void RunSelection::Cancel() {
  PutBack();
  Clear();
}

void RunSelection::PutBack() {
  if (!tiles_) return;
  Play("itemSelect");
  const int b = Box();
  const int c = b >= 0 ? model_.TidyBox[b]->Count() : 0;
  const int a = model_.onClickTidyBox ? model_.GetCurrentBoxItems() : 0;
  KillPulses();
  if (model_.LastClickState.Value() == ClickState::Sort || b < 0) {
    Clear();
    return;
  }
  auto seq = Tweens::NewSequence();
  bool any = false;
  for (size_t k = 0; k < tiles_->size(); ++k) {
    Node* tile = (*tiles_)[k].Get();
    // With 7 tiles in the box and a run of 3 the targets are slots 4, 5 and 6.
    Node* slot = board_.Slot(b, c - a + static_cast<int>(k));
    if (!tile || !slot) continue;
    // The lift changed only the height, so only the height is taken from the slot.
    const engine::Vec2 to{tile->WorldPosition().x, slot->WorldPosition().y};
    seq->Join(Tweens::Move(*tile, to, 0.2));
    seq->Join(Tweens::Scale(*tile, 1.0f, 0.2));
    any = true;
  }
  // Settling keeps the run for its 0.2 s; a tap in between still counts
  // as a second tap of it.
  auto release = [this, serial = serial_, alive = owner_.AliveGuard()] {
    if (alive() && serial == serial_) {
      tiles_.reset();
      model_.onClickTidyBox.reset();
    }
  };
  if (!any) {
    release();
    return;
  }
  seq->OnComplete(release);
}

void RunSelection::Move(int target) {
  KillPulses();
  const int source = Box();
  const std::vector<NodeRef> run = Tiles();
  // A quick second tap can come within the 0.2 s lift, whose tweens would pull against the flight.
  for (auto& ref : run)
    if (Node* n = ref.Get()) engine::TweenManager::Instance().KillTarget(n);
  // Measured before FlyRun puts the tiles under the target. If kSlots is 10 and 7 are taken, room
  // is 3: a run of 5 sends 3 and 2 settle back.
  const int room = BoardView::kSlots - static_cast<int>(board_.Tiles(target).size());

  const MoveResult result = BoardMove::Move(model_, target);
  ++serial_;
  if (!result.moved) {
    Clear();
    return;
  }
  FlyRun(target, room, run);

  const int n = static_cast<int>(run.size());
  if (room < n && source >= 0) {
    // Tiles that did not fit settle back, one after another.
    auto seq = Tweens::NewSequence();
    const auto tiles = board_.Tiles(source);
    for (int k = room; k < n; ++k) {
      Node* tile = run[k].Get();
      if (!tile) continue;
      const auto pos = std::find(tiles.begin(), tiles.end(), tile) - tiles.begin();
      Node* slot = board_.Slot(source, static_cast<int>(pos));
      if (!slot) continue;
      seq->Append(Tweens::Move(*tile, slot->WorldPosition(), TileFlights::kFlightSec * 0.5));
      seq->Join(Tweens::Scale(*tile, 1.0f, TileFlights::kFlightSec * 0.5));
    }
  }
  if (result.revealed > 0 && source >= 0) {
    // The tiles uncovered by the move turn face up.
    const auto tiles = board_.Tiles(source);
    const auto& items = model_.TidyBox[source]->Items();
    for (int k = 0; k < result.revealed; ++k) {
      // Counts down from the top: 4 items left and 2 revealed redraws positions 3 and 2.
      const int pos = static_cast<int>(items.size()) - 1 - k;
      if (pos >= 0 && pos < static_cast<int>(tiles.size())) TileFaces::DrawFaceUp(*tiles[pos], items[pos], model_);
    }
  }
  Clear();
}

void RunSelection::FlyRun(int target, int room, const std::vector<NodeRef>& run) {
  board_.SetBoxesInteractable(false);
  const int n = static_cast<int>(run.size());
  const double base = MoveBaseTime(n);
  Node& container = board_.Container(target);
  auto seq = Tweens::NewSequence();
  bool flying = false;
  for (int k = 0; k < std::min(room, n); ++k) {
    Node* tile = run[k].Get();
    Node* slot = board_.NextSlot(target);
    if (!tile || !slot) continue;
    tile->SetParent(&container);
    Node* flyer = board_.Flights().CopyToFlyers(*tile);
    tile->SetActive(false);
    seq->Join(Tweens::Move(*flyer, slot->WorldPosition(), base + k * 0.08));
    seq->Join(Tweens::Scale(*flyer, 1.0f, base + k * 0.08));
    flying = true;
  }
  // Hooked to both the end and the kill of the sequence; the flag is shared by the copies of this
  // lambda, so the tiles land once.
  auto land = [this, target, alive = owner_.AliveGuard(), done = std::make_shared<bool>(false)] {
    if (*done || !alive()) return;
    *done = true;
    const auto tiles = board_.Tiles(target);
    for (size_t i = 0; i < tiles.size(); ++i) {
      tiles[i]->SetActive(true);
      if (Node* slot = board_.Slot(target, static_cast<int>(i))) tiles[i]->SetWorldPosition(slot->WorldPosition());
      tiles[i]->localScale = {1, 1};
    }
    board_.SetBoxesInteractable(true);
    board_.Flights().ClearFlyers();
  };
  // With nothing to fly, land is called directly, or the boxes would stay without taps.
  if (!flying) {
    seq->Kill();
    land();
    return;
  }
  seq->OnComplete(land);
  seq->OnKill(land);
}

}  // namespace stowlark
