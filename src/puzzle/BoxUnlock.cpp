/*
 * Applies the two ways a box opens, each by checking the box's state, moving it on and dropping
 * the selection. Both reject an index outside the board or a box in another state by returning
 * false with nothing changed.
 */
#include "puzzle/BoxUnlock.h"

#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

bool BoxUnlock::CanOpen(const StoragePlaySystem& model, int index) {
  if (index < 0 || index >= static_cast<int>(model.TidyBox.size())) return false;
  if (model.TidyBox[index]->BoxState.Value() != BoxState::ToUnLocked) return false;
  // With boxes 3 and 4 both ToUnLocked, only 3 passes; opening it makes 4 pass next.
  return index == 0 || model.TidyBox[index - 1]->BoxState.Value() != BoxState::ToUnLocked;
}

bool BoxUnlock::OpenWaitingBox(StoragePlaySystem& model, int index) {
  if (!CanOpen(model, index)) return false;
  model.TidyBox[index]->BoxState.SetValue(BoxState::Unlocked);
  model.onClickTidyBox.reset();
  model.Save();
  return true;
}

bool BoxUnlock::OpenPayBox(StoragePlaySystem& model, int index) {
  if (index < 0 || index >= static_cast<int>(model.TidyBox.size())) return false;
  auto& box = *model.TidyBox[index];
  if (box.BoxState.Value() != BoxState::PayToUnLocked && box.BoxState.Value() != BoxState::PayLocked) return false;
  box.BoxState.SetValue(BoxState::PayUnlocked);
  // The last box has no right neighbour, hence the bound check.
  if (index + 1 < static_cast<int>(model.TidyBox.size()) &&
      model.TidyBox[index + 1]->BoxState.Value() == BoxState::PayLocked)
    model.TidyBox[index + 1]->BoxState.SetValue(BoxState::PayToUnLocked);
  model.onClickTidyBox.reset();
  return true;
}

}  // namespace stowlark
