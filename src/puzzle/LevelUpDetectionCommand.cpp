/*
 * Compares what PackUp says about one box with its place in CanLevelUpList and edits the list only
 * where they differ, so repeated calls add no duplicate.
 */
#include "puzzle/LevelUpDetectionCommand.h"

#include <algorithm>

#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

void LevelUpDetectionCommand::OnExecute() { Detect(GetSystem<StoragePlaySystem>(), index_); }

void LevelUpDetectionCommand::Detect(StoragePlaySystem& model, int index) {
  auto& list = *model.CanLevelUpList.MutableValue();
  const bool packable = model.PackUp(index);
  const bool listed = std::find(list.begin(), list.end(), index) != list.end();
  if (packable) {
    if (listed) return;
    list.push_back(index);
  } else {
    // During a Done walk the box stays listed; Finish rebuilds the list afterwards.
    if (!listed || !model.OnDoneBtnLocked) return;
    std::erase(list, index);
  }
  model.CanLevelUpList.Notify();
}

}  // namespace stowlark
