#include "BotStrategy.h"

#include <tuple>

#include "puzzle/StoragePlaySystem.h"

namespace stowlark {
namespace {

// Face-up tiles of the top tile's kind, from the top down.
int TopRun(const ItemList& items) {
  if (items.empty() || items.back().IsBarrier()) return 0;
  int run = 0;
  for (auto it = items.rbegin(); it != items.rend() && it->ItemID == items.back().ItemID && !it->IsBarrier(); ++it)
    ++run;
  return run;
}

// Whether every tile of the box is of `kind` (a face-down bottom tile too):
// such a box can grow into a packable one.
bool Pure(const ItemList& items, int kind) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].ItemID != kind || (i > 0 && items[i].IsBarrier())) return false;
  return true;
}

// Whether `to` would hold ten packable tiles after `moved` tiles of `kind` arrive.
bool FillsForPacking(const ItemList& to, int moved, int kind) {
  if (static_cast<int>(to.size()) + moved != StoragePlaySystem::kBoxCapacity) return false;
  for (size_t i = 0; i < to.size(); ++i)
    if (to[i].ItemID != kind || (i > 0 && to[i].IsBarrier())) return false;
  return true;
}

}  // namespace

std::optional<BotMove> BotStrategy::ChooseMove(const StoragePlaySystem& model) {
  const int n = static_cast<int>(model.TidyBox.size());
  std::optional<BotMove> best;
  std::tuple<bool, bool, bool, int> bestScore{false, false, false, 0};
  for (int s = 0; s < n; ++s) {
    if (!model.IsOpen(s)) continue;
    const auto& from = model.TidyBox[s]->Items();
    const int run = TopRun(from);
    if (run == 0) continue;
    const int kind = from.back().ItemID;
    for (int t = 0; t < n; ++t) {
      if (t == s || !model.IsOpen(t)) continue;
      const auto& to = model.TidyBox[t]->Items();
      if (to.empty() || static_cast<int>(to.size()) >= StoragePlaySystem::kBoxCapacity) continue;
      if (to.back().ItemID != kind) continue;
      const int moved = std::min(StoragePlaySystem::kBoxCapacity - static_cast<int>(to.size()), run);
      const int made = TopRun(to) + moved;
      const bool empties = moved == static_cast<int>(from.size());
      if (made <= run && !empties) continue;
      const std::tuple<bool, bool, bool, int> score{FillsForPacking(to, moved, kind), Pure(to, kind), empties, made};
      if (!best || score > bestScore) {
        best = BotMove{s, t};
        bestScore = score;
      }
    }
  }
  return best;
}

}  // namespace stowlark
