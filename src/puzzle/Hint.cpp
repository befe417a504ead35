/*
 * Finds moves worth suggesting by comparing the top tiles of each two boxes, then picks one at
 * random and measures both runs. Boxes that are empty or ready to pack are skipped.
 */
#include "puzzle/Hint.h"

#include "engine/platform/Random.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

std::vector<HintPair> Hint::FindPairs(const StoragePlaySystem& model) {
  // Lock states are not looked at (closed boxes are empty), nor whether a
  // top tile is face down.
  const auto& boxes = model.TidyBox;
  const int n = static_cast<int>(boxes.size());
  std::vector<HintPair> pairs;
  for (int i = 0; i < n; ++i) {
    if (boxes[i]->Empty() || model.PackUp(i)) continue;
    for (int j = i + 1; j < n; ++j) {
      if (boxes[j]->Empty() || model.PackUp(j)) continue;
      // Only the second box needs room: with equal tops in 0, 1 and 2 and box 1 full but not
      // packable, (0, 2) and (1, 2) remain.
      if (boxes[j]->Count() > StoragePlaySystem::kBoxCapacity - 1) continue;
      if (boxes[j]->Top().ItemID == boxes[i]->Top().ItemID) pairs.push_back({i, j});
    }
  }
  return pairs;
}

std::optional<HintChoice> Hint::Choose(const StoragePlaySystem& model) {
  const auto pairs = FindPairs(model);
  if (pairs.empty()) return std::nullopt;
  const HintPair pair = pairs[engine::Random::Range(0, static_cast<int>(pairs.size()))];
  return HintChoice{pair, model.GetMatchingItemID(pair.first), model.GetMatchingItemID(pair.second)};
}

}  // namespace stowlark
