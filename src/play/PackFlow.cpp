#include "play/PackFlow.h"

#include <algorithm>

#include "engine/audio/AudioService.h"
#include "engine/panels/Panel.h"
#include "engine/platform/GameClock.h"
#include "engine/ui/Node.h"
#include "play/BoardView.h"
#include "play/ComboStrip.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

using engine::Node;

namespace {

const char* PackSound(int count) {
  if (count <= 1) return "doneSound1";
  if (count == 2) return "doneSound2";
  return "doneSound3";
}

}  // namespace

void PackFlow::Bind(engine::Binder& b) {
  b(button_, "btnStorageBag");
  b(look_, "btnStorageBag");
}

bool PackFlow::FollowReadyList() {
  const auto& list = model_.CanLevelUpList.Value();
  const bool usable = list && !list->empty();
  // An unusable button shows the grey look of its own material.
  look_->OwnMaterial().SetFloat("_Gray", usable ? 0.0f : 1.0f);
  button_->interactable = usable;
  return usable;
}

void PackFlow::Press() {
  auto start = done_.Begin(model_, engine::GameClock::Now());
  if (!start) return;
  engine::AudioService::Instance().PlaySound(PackSound(start->comboCount));
  if (start->pressedBoxes >= 2) strip_.ShowPackBadge(start->pressedBoxes);
  strip_.ShowCombo(start->comboCount);
  PackFrom(std::make_shared<std::vector<int>>(start->order), 0);
}

void PackFlow::PackFrom(std::shared_ptr<std::vector<int>> order, size_t next) {
  while (next < order->size()) {
    const int box = (*order)[next++];
    const PackedBox packed = done_.Pack(model_, box);
    rebuilding_[box] = board_.Flights().ShowPacked(box, model_, [this] {
      if (model_.CurrentMaxItemIDNumber.Value() == model_.TargetFinish() && goalReached_) goalReached_();
    });
    if (packed.payHandOverDue) {
      // The rebuilt tiles are in place after 0.3 s; then they move on.
      owner_.Later(0.3, [this, order, next, box] {
        HandOver(box);
        PackFrom(order, next);
      });
      return;
    }
  }
  done_.Finish(model_);
}

void PackFlow::HandOver(int payBox) {
  // The wait is meant to cover the rebuild; on a frame where both fall due
  // the rebuild finishes first, so the new tiles are the ones handed over.
  if (auto it = rebuilding_.find(payBox); it != rebuilding_.end()) {
    if (it->second && it->second->IsActive()) it->second->Complete();
    rebuilding_.erase(payBox);
  }
  const auto tiles = board_.Tiles(payBox);
  const PayHandOver handOver = done_.HandOver(model_, payBox);
  if (handOver.targets.empty() || handOver.targets[0] == -1) return;
  const int count = static_cast<int>(handOver.targets.size());
  for (size_t j = 0; j < tiles.size(); ++j) {
    const int t = handOver.targets[std::min(static_cast<int>(j), count - 1)];
    Node* slot = board_.NextSlot(t);
    if (!slot) continue;
    tiles[j]->SetParent(&board_.Container(t));
    Node* flyer = board_.Flights().CopyToFlyers(*tiles[j]);
    tiles[j]->SetWorldPosition(slot->WorldPosition());
    board_.Flights().FlyInto(*tiles[j], *slot, static_cast<int>(j), flyer);
  }
}

}  // namespace stowlark
