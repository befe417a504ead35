/*
 * Takes back the last recorded action by its kind and reports what changed, so that the screen can
 * animate it. Undo hands Move, Compound and Generate steps to the model's own methods, while
 * shuffles and cat swaps are compared with their snapshot here and then restored through
 * RestoreAll. The comparisons must come before the restore, because afterwards the board and the
 * snapshot agree. Lock states are recorded before the switch and compared after it, for every kind
 * of step.
 */
#include "puzzle/BackPropUndo.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace stowlark {

UndoResult BackPropUndo::Undo(StoragePlaySystem& model, engine::BindableProperty<int>* backProp) {
  UndoResult result;
  const auto& stack = *model.TidyBoxStep.Value();
  if (stack.empty()) return result;
  if (backProp) backProp->SetValue(backProp->Value() - 1);
  result.performed = true;
  // The kind is copied out now because the step leaves the stack during the switch.
  result.kind = stack.back().Kind;

  std::vector<BoxState> before;
  for (const auto& box : model.TidyBox) before.push_back(box->BoxState.Value());

  switch (result.kind) {
    case ClickState::Move: {
      engine::Log::Info("上一步操作是移动");
      // Copying the list keeps the snapshot's boxes alive through their shared pointers once the
      // step is gone. Both lists are taken before GetMoveIndex changes the board.
      const BoxList snapshot = stack.back().Boxes;
      const BoxList current = model.Snapshot();
      result.move = model.GetMoveIndex();
      // A move that carried nothing only turned face-down tiles up: that
      // box is the one to hide again.
      for (size_t i = 0; result.move.from < 0 && i < current.size() && i < snapshot.size(); ++i)
        if (current[i]->Items() != snapshot[i]->Items()) result.move.from = result.move.to = static_cast<int>(i);
      if (result.move.from >= 0 && result.move.from < static_cast<int>(snapshot.size())) {
        // Lists every face-down position of the snapshot box, including tiles that stayed face
        // down throughout: face down, face down, normal gives 0 and 1.
        const auto& items = snapshot[result.move.from]->Items();
        for (size_t p = 0; p < items.size(); ++p)
          if (items[p].IsBarrier()) result.hiddenAgain.push_back(static_cast<int>(p));
      }
      break;
    }
    case ClickState::Compound:
      engine::Log::Info("上一步操作是合成");
      result.compound = model.GetDonButtonClick();
      break;
    case ClickState::Sort:
      engine::Log::Info("上一步操作是排序");
      UndoSort(model, result);
      break;
    case ClickState::Generate:
      engine::Log::Info("上一步操作是生成");
      result.generated = model.GetLastGeneratorClick();
      break;
    case ClickState::BadCat:
      engine::Log::Info("上一步操作是坏猫");
      UndoBadCat(model, result);
      break;
    case ClickState::NoOperation: {
      // Never recorded; a stray one is dropped so the stack cannot jam.
      auto& mutableStack = *model.TidyBoxStep.MutableValue();
      mutableStack.pop_back();
      model.TidyBoxStep.Notify();
      break;
    }
  }

  // Covers boxes closed as a side effect of the undo as well as those the action itself touched.
  for (size_t i = 0; i < model.TidyBox.size() && i < before.size(); ++i)
    if (model.TidyBox[i]->BoxState.Value() != before[i]) result.statesChanged.push_back(static_cast<int>(i));
  return result;
}

// Restores state and tiles box by box, up to the length of the shorter list. The step must already
// be off the stack or otherwise owned by the caller, since both calls read its boxes.
void BackPropUndo::RestoreAll(StoragePlaySystem& model, const UndoEntry& step) {
  for (int i = 0; i < static_cast<int>(step.Boxes.size()) && i < static_cast<int>(model.TidyBox.size()); ++i) {
    model.SetBoxUnlocked(i, step.Kind, step.Boxes);
    model.RestoreBox(i, *step.Boxes[i]);
  }
}

void BackPropUndo::UndoSort(StoragePlaySystem& model, UndoResult& result) {
  auto& stack = *model.TidyBoxStep.MutableValue();
  // The entry is moved out first, because pop_back destroys the one on the stack.
  UndoEntry step = std::move(stack.back());
  stack.pop_back();  // the stack is not notified for a shuffle

  // One flag for each snapshot place, so that two tiles of the same kind never fly to the same
  // place. If snapshot box 0 holds kinds 7, 7, the first 7 found on the shuffled board goes to
  // position 0 and the next to position 1.
  std::vector<std::vector<bool>> used;
  for (const auto& box : step.Boxes) used.emplace_back(box->Items().size(), false);
  for (int b = 0; b < static_cast<int>(model.TidyBox.size()); ++b) {
    const auto& items = model.TidyBox[b]->Items();
    for (int q = 0; q < static_cast<int>(items.size()); ++q) {
      bool found = false;
      for (int j = 0; j < static_cast<int>(step.Boxes.size()) && !found; ++j) {
        const auto& then = step.Boxes[j]->Items();
        for (int p = 0; p < static_cast<int>(then.size()); ++p) {
          // Tiles are matched by ItemID alone, so any tile of the right kind may fill a place, and
          // the first free one in box order is taken.
          if (used[j][p] || then[p].ItemID != items[q].ItemID) continue;
          used[j][p] = true;
          result.flights.push_back({b, q, j, p});
          found = true;
          break;
        }
      }
    }
  }
  // Runs after the flights are worked out, since they start from positions on the shuffled board.
  RestoreAll(model, step);
}

void BackPropUndo::UndoBadCat(StoragePlaySystem& model, UndoResult& result) {
  auto& stack = *model.TidyBoxStep.MutableValue();
  UndoEntry step = std::move(stack.back());
  stack.pop_back();
  model.TidyBoxStep.Notify();

  // Looks for the first differing tile in each box and stops once two boxes have one. If box 2
  // differs at position 1 and box 4 at position 3, swapped becomes {2, 1}, {4, 3}.
  for (int b = 0; b < static_cast<int>(model.TidyBox.size()) && b < static_cast<int>(step.Boxes.size()) &&
                  result.swapped.size() <= 1;
       ++b) {
    const auto& now = model.TidyBox[b]->Items();
    const auto& then = step.Boxes[b]->Items();
    for (int c = 0; c < static_cast<int>(now.size()) && c < static_cast<int>(then.size()); ++c) {
      if (now[c].ItemID != then[c].ItemID) {
        result.swapped.push_back({b, c});
        break;
      }
    }
  }
  if (result.swapped.size() < 2) engine::Log::Info("++++++++++++++》》》》》没有获取到要移动的收纳物");
  // The snapshot is restored even when fewer than two differences were found, as with a step
  // recorded for a run that swapped nothing.
  RestoreAll(model, step);
}

}  // namespace stowlark
