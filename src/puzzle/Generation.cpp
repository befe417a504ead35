/*
 * Drops a batch of random tiles into the usable boxes, box by box from the left, and reports what
 * was drawn. SpawnedItem gives up before touching a counter when HasRoom finds no space; otherwise
 * it picks a range, records the undo step before the first tile lands, fills, and saves last. The
 * counters live on between calls, so one object must serve a whole game.
 */
#include "puzzle/Generation.h"

#include "engine/platform/Random.h"

namespace stowlark {

void Generation::Reset() {
  isOpenPanel = false;
  operationCount = 0;
}

bool Generation::HasRoom(const StoragePlaySystem& model) {
  const int open = model.GetUnLockedBox();
  for (int i = 0; i < open && i < static_cast<int>(model.TidyBox.size()); ++i)
    if (model.TidyBox[i]->Count() < StoragePlaySystem::kBoxCapacity) return true;
  return false;
}

GenerationResult Generation::SpawnedItem(StoragePlaySystem& model) {
  GenerationResult result;
  // A press that can draw nothing leaves no undo step to spend a prop on.
  if (!HasRoom(model)) {
    result.full = true;
    result.gameOver = model.IsFinish();
    return result;
  }
  const auto& row = model.CurrentItemLevelConfig;

  // From the starting count 2 and interval 2, the calls count 3 (range 2, 3), then 4 (range 3, 5,
  // back to 0), then 1 and 2, so the two ranges alternate. The zero test guards the modulo.
  ++itemRandomCount;
  if (row.ItemNumber - row.BoxNumber < 1) {
    minItemNumber = 4;
    maxItemNumber = 6;
  } else if (generateInterval != 0 && itemRandomCount % generateInterval == 0) {
    minItemNumber = 3;
    maxItemNumber = 5;
    itemRandomCount = 0;
  } else {
    minItemNumber = 2;
    maxItemNumber = 3;
  }
  result.minItemNumber = minItemNumber;
  result.maxItemNumber = maxItemNumber;

  if (isOpenPanel) {
    model.LastClickState.SetValue(ClickState::Generate);
    model.SaveStep();
    result.recordedStep = true;
  }
  isOpenPanel = true;

  const int open = model.GetUnLockedBox();
  const bool barriersAllowed = model.StumblingBlock && open > row.UnLockBoxNumber;
  int fallback = -1;
  for (int i = 0; i < open; ++i) {
    auto& box = *model.TidyBox[i];
    const int e = box.Count();
    const int room = StoragePlaySystem::kBoxCapacity - e;
    // A box with fewer than 5 free places draws from 0 upward, so it may receive nothing.
    const int count = room >= 5 ? engine::Random::Range(minItemNumber, maxItemNumber) : engine::Random::Range(0, room + 1);
    // Drawn once per box: in a batch of three, the lower two tiles are both barriers or both
    // normal.
    const float r = engine::Random::Value();
    if (fallback < 0 && room > 0) fallback = i;
    for (int k = 0; k < count; ++k) {
      // The top tile of a batch is always face up.
      const bool barrier = k < count - 1 && r >= model.StumblingProbability && barriersAllowed;
      auto tile = model.GetRandomItemConfig(box, barrier ? ItemState::Barrier : ItemState::Normal);
      result.tiles.push_back({i, k, tile});
      box.StorageItems.Notify();
    }
  }
  // Near-full boxes can all draw 0; this makes a press with room left yield at least one tile.
  if (result.tiles.empty() && fallback >= 0) {
    auto& box = *model.TidyBox[fallback];
    auto tile = model.GetRandomItemConfig(box, ItemState::Normal);
    result.tiles.push_back({fallback, 0, tile});
    result.usedFallback = true;
    box.StorageItems.Notify();
  }

  if (model.BadCat) {
    ++operationCount;
    result.catDue = operationCount >= model.BadCatIntervals;
  }
  result.gameOver = model.IsFinish();
  model.Save();
  return result;
}

}  // namespace stowlark
