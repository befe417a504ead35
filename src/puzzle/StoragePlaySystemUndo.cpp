// Undo steps: popping a step and putting the board back to its snapshot.
#include <cstdlib>

#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

// The entry is moved out before the pop, so the caller owns the snapshot afterwards. With an empty
// stack, out stays as it was and nothing is notified.
bool StoragePlaySystem::PopStep(UndoEntry& out, bool notify) {
  auto& stack = *TidyBoxStep.MutableValue();
  if (stack.empty()) return false;
  out = std::move(stack.back());
  stack.pop_back();
  if (notify) TidyBoxStep.Notify();
  return true;
}

void StoragePlaySystem::SetBoxUnlocked(int i, ClickState, const BoxList& snapshot) {
  if (i < 0 || i >= static_cast<int>(TidyBox.size()) || i >= static_cast<int>(snapshot.size())) return;
  const BoxState wanted = snapshot[i]->BoxState.Value();
  // Pay boxes, from BoxNumber() on, are left to RestoreBox, which sets their state after their
  // tiles.
  if (TidyBox[i]->BoxState.Value() == wanted || i >= BoxNumber()) return;
  bool anyTile = false;
  int highest = 0;
  for (const auto& box : snapshot)
    for (const auto& tile : box->Items()) {
      // Without this flag a snapshot of empty boxes would pull the progress down to 0.
      anyTile = true;
      highest = std::max(highest, tile.ItemID);
    }
  // The progress only goes down here: at 7 with a snapshot whose highest kind is 6 it becomes 6,
  // while a snapshot reaching 7 leaves it alone.
  if (anyTile && highest < CurrentMaxItemIDNumber.Value()) CurrentMaxItemIDNumber.SetValue(highest);
  TidyBox[i]->BoxState.SetValue(wanted);
}

bool StoragePlaySystem::RestoreBox(int i, const StorageBoxBindableProperty& snapshotBox, bool notifyAgain) {
  if (i < 0 || i >= static_cast<int>(TidyBox.size())) return false;
  auto& box = *TidyBox[i];
  const bool tilesDiffer = box.Items() != snapshotBox.Items();
  if (tilesDiffer) {
    // The list is copied, so later play on the board cannot write into the snapshot.
    box.StorageItems.SetValue(std::make_shared<ItemList>(snapshotBox.Items()));
    if (notifyAgain) box.StorageItems.Notify();
  }
  // A pay box takes its state back after its tiles: tiles put back into a
  // box the action had closed would sit where they can be neither played
  // nor emptied, and an open box the undo empties would be closed by the
  // monitor and its advert lost.
  if (i >= BoxNumber() && box.BoxState.Value() != snapshotBox.BoxState.Value())
    box.BoxState.SetValue(snapshotBox.BoxState.Value());
  return tilesDiffer;
}

// Finds the two boxes by comparing tile counts. If boxes 2 and 5 now hold 1 and 6 tiles and held 3
// and 4 before, box 2 gains and becomes from, box 5 loses and becomes to, and count is 2.
MoveUndo StoragePlaySystem::GetMoveIndex() {
  MoveUndo result;
  UndoEntry step;
  if (!PopStep(step, true)) return result;
  for (int i = 0; i < static_cast<int>(TidyBox.size()) && i < static_cast<int>(step.Boxes.size()); ++i) {
    SetBoxUnlocked(i, step.Kind, step.Boxes);
    // Both counts must be read before RestoreBox, which makes them equal.
    const int now = TidyBox[i]->Count();
    const int then = step.Boxes[i]->Count();
    if (now != then) {
      if (now < then) {
        result.from = i;
      } else {
        result.to = i;
      }
      result.count = std::abs(now - then);
    }
    RestoreBox(i, *step.Boxes[i], now != then);
  }
  return result;
}

std::map<int, int> StoragePlaySystem::GetDonButtonClick() {
  std::map<int, int> changed;
  UndoEntry step;
  if (!PopStep(step, true)) return changed;
  for (int i = 0; i < static_cast<int>(TidyBox.size()) && i < static_cast<int>(step.Boxes.size()); ++i) {
    SetBoxUnlocked(i, step.Kind, step.Boxes);
    const bool countDiffers = TidyBox[i]->Count() != step.Boxes[i]->Count();
    // An emptied box is reported as 0. Undoing a pack of ten tiles of kind 4 into two of kind 5
    // finds 2 against 10 tiles and records 4.
    if (countDiffers) changed[i] = step.Boxes[i]->Empty() ? 0 : step.Boxes[i]->Top().ItemID;
    RestoreBox(i, *step.Boxes[i], countDiffers);
  }
  return changed;
}

std::map<int, int> StoragePlaySystem::GetLastGeneratorClick() {
  std::map<int, int> added;
  UndoEntry step;
  if (!PopStep(step, true)) return added;
  for (int i = 0; i < static_cast<int>(TidyBox.size()) && i < static_cast<int>(step.Boxes.size()); ++i) {
    SetBoxUnlocked(i, step.Kind, step.Boxes);
    // A box that holds 6 tiles now and held 4 in the snapshot is recorded with 2; boxes with equal
    // counts get no entry.
    const int diff = std::abs(TidyBox[i]->Count() - step.Boxes[i]->Count());
    if (diff != 0) added[i] = diff;
    RestoreBox(i, *step.Boxes[i]);
  }
  return added;
}

}  // namespace stowlark
