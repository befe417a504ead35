// The pay-box monitor and the hand-over of a packed pay box.
#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {
namespace {
// Normal boxes use the other states, so this test alone tells a pay box apart without its index.
bool IsPayState(BoxState s) {
  return s == BoxState::PayToUnLocked || s == BoxState::PayLocked || s == BoxState::PayUnlocked;
}

// The upper bound of Range is exclusive, so pick is a valid index as long as the list is not
// empty. Erasing the value keeps a second call from drawing the same box.
int TakeRandom(std::vector<int>& from) {
  const int pick = engine::Random::Range(0, static_cast<int>(from.size()));
  const int value = from[pick];
  from.erase(from.begin() + pick);
  return value;
}
}  // namespace

void StoragePlaySystem::OnPayBoxMonitor() {
  // The callbacks of a previous board (or of a second start on this one) go.
  payMonitor_.UnRegisterAll();
  for (const auto& box : TidyBox) {
    if (!IsPayState(box->BoxState.Value())) continue;
    // The callback is stored in the box's own property, so a shared pointer here would make the
    // box keep itself alive.
    std::weak_ptr<StorageBoxBindableProperty> weak = box;
    payMonitor_.Add(box->StorageItems.Register([this, weak](const ItemListPtr& items) {
      auto self = weak.lock();
      if (!self || !items->empty()) return;
      // The box is closed before the offer is looked up, so it counts as PayLocked itself: with no
      // other box on offer, it takes the offer.
      self->BoxState.SetValue(BoxState::PayLocked);
      if (GetPayUnlocked() != 0) self->BoxState.SetValue(BoxState::PayToUnLocked);
    }));
  }
  if (!TidyBox.empty()) {
    payMonitor_.Add(TidyBox.back()->BoxState.RegisterWithInitValue([this](const BoxState& state) {
      const int first = BoxNumber();
      if (state != BoxState::PayUnlocked || first < 0 || first >= static_cast<int>(TidyBox.size())) return;
      if (TidyBox[first]->BoxState.Value() == BoxState::PayLocked)
        TidyBox[first]->BoxState.SetValue(BoxState::PayToUnLocked);
    }));
  }
  if (const int offer = GetPayUnlocked(); offer != 0) TidyBox[offer]->BoxState.SetValue(BoxState::PayToUnLocked);
}

// 0 can mean none because pay boxes come after the normal ones. Unlocked, Locked, PayLocked,
// PayLocked gives 2; if the last were PayToUnLocked, the result would be 0.
int StoragePlaySystem::GetPayUnlocked() const {
  int firstLocked = -1;
  bool offered = false;
  for (size_t i = 0; i < TidyBox.size(); ++i) {
    const BoxState s = TidyBox[i]->BoxState.Value();
    if (s == BoxState::PayLocked && firstLocked < 0) firstLocked = static_cast<int>(i);
    if (s == BoxState::PayToUnLocked) offered = true;
  }
  return firstLocked >= 0 && !offered ? firstLocked : 0;
}

PayHandOver StoragePlaySystem::PayMoveToNormalTidyBox(int payindex) {
  if (payindex < 0 || payindex >= static_cast<int>(TidyBox.size())) return {{-1}, false};
  auto& payBox = *TidyBox[payindex];
  // A copy, so the state change and the notifications below cannot alter the tiles being handed
  // over.
  const ItemList tiles = payBox.Items();
  const int n = std::min(GetUnLockedBox(), 8);
  std::vector<int> roomy;
  std::vector<int> room1;
  for (int i = 0; i < n; ++i) {
    const int count = TidyBox[i]->Count();
    // With a capacity of ten, a count of 8 still takes both tiles a pack leaves.
    if (count <= 8) {
      roomy.push_back(i);
      engine::Log::Info("收纳盒" + std::to_string(i) + "数量少于8当前收纳盒数量为" + std::to_string(count));
    }
    if (count <= 9) room1.push_back(i);
  }

  if (!roomy.empty()) {
    payBox.BoxState.SetValue(BoxState::PayLocked);
    const int target = roomy[engine::Random::Range(0, static_cast<int>(roomy.size()))];
    auto& box = *TidyBox[target];
    engine::Log::Info("要移动到的收纳盒" + std::to_string(target) + "的状态为" + BoxStateName(box.BoxState.Value()) +
                      "当前收纳物数量为" + std::to_string(box.Count()));
    // Appending in place notifies nobody, hence the explicit Notify once all tiles are in.
    for (const auto& tile : tiles) box.Items().push_back(tile);
    box.StorageItems.Notify();
    return {{target}, true};
  }
  // With roomy empty, the boxes in room1 hold exactly 9 tiles, so a single one cannot take both
  // tiles and two different ones are needed.
  if (room1.size() > 1 && tiles.size() >= 2) {
    payBox.BoxState.SetValue(BoxState::PayLocked);
    const int b1 = TakeRandom(room1);
    const int b2 = TakeRandom(room1);
    engine::Log::Info("没有剩余空间为2的收纳盒要移动到的收纳盒索引为" + std::to_string(b1) + std::to_string(b2));
    TidyBox[b1]->Items().push_back(tiles[0]);
    TidyBox[b2]->Items().push_back(tiles[1]);
    // Both lists are complete before either box notifies, so no watcher sees half a hand-over.
    TidyBox[b1]->StorageItems.Notify();
    TidyBox[b2]->StorageItems.Notify();
    return {{b1, b2}, false};
  }
  engine::Log::Info("没有可移动的空间");
  // The pay box keeps its state here, since nothing was moved.
  return {{-1}, false};
}

}  // namespace stowlark
