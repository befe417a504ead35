/*
 * Turns box taps into a selection and then a move, with model.onClickTidyBox as the state between
 * two taps. The first tap on a filled box selects it; the second either clears the selection or
 * passes the target to Move. Move checks its conditions again, so it can also be called directly
 * once a box is selected.
 */
#include "puzzle/BoardMove.h"

#include <algorithm>

namespace stowlark {

TapResult BoardMove::Tap(StoragePlaySystem& model, int index) {
  TapResult result;
  if (!model.IsOpen(index)) return result;
  model.LastClickState.SetValue(ClickState::NoOperation);
  const auto& box = model.TidyBox[index];
  if (!model.onClickTidyBox) {
    if (box->Empty()) {
      result.kind = TapResult::Kind::Empty;
      return result;
    }
    model.onClickTidyBox = box;
    result.kind = TapResult::Kind::Selected;
    result.selected = model.GetCurrentBoxItems();
    return result;
  }
  // A refused target is not selected in its place; the player has to tap it again.
  if (model.onClickTidyBox == box || !model.GetMoveState(index)) {
    model.onClickTidyBox.reset();
    result.kind = TapResult::Kind::Cancelled;
    return result;
  }
  result.kind = TapResult::Kind::Moved;
  result.move = Move(model, index);
  return result;
}

MoveResult BoardMove::Move(StoragePlaySystem& model, int target) {
  MoveResult result;
  const BoxPtr source = model.onClickTidyBox;
  if (!source || !model.IsOpen(target) || model.TidyBox[target] == source || !model.GetMoveState(target))
    return result;
  auto& to = *model.TidyBox[target];
  result.from = model.IndexOf(source.get());
  result.to = target;
  // The run is measured before any tile leaves the source.
  result.selected = model.GetCurrentBoxItems();

  model.LastClickState.SetValue(ClickState::Move);
  model.SaveStep();

  // With room for 2 tiles and a run of 3, 2 go over and 1 stays.
  result.count = std::min(StoragePlaySystem::kBoxCapacity - to.Count(), result.selected);
  for (int k = 0; k < result.count; ++k) {
    to.Items().push_back(source->Items().back());
    source->Items().pop_back();
  }
  // Both lists are complete before either is announced, so no observer sees a tile missing or
  // doubled.
  source->StorageItems.Notify();
  to.StorageItems.Notify();

  // Turning tiles up happens while the source is still the selected box, and before the save,
  // which therefore includes them.
  if (!source->Empty() && source->Top().IsBarrier()) result.revealed = model.GetBarrierItems();
  model.onClickTidyBox.reset();
  model.Save();
  result.moved = true;
  return result;
}

}  // namespace stowlark
