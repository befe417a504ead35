/*
 * Carries a press of Done from the list of packable boxes to packed tiles and a saved board. Begin
 * fixes the walk order, Pack and HandOver treat one box at a time, and Finish must close every
 * press that Begin started. Between those two OnDoneBtnLocked stays false, which stops
 * LevelUpDetectionCommand from removing boxes from the list.
 */
#include "puzzle/DoneFlow.h"

#include <algorithm>

namespace stowlark {

std::optional<DoneStart> DoneFlow::Begin(StoragePlaySystem& model, double nowSec) {
  auto& list = *model.CanLevelUpList.MutableValue();
  if (list.empty()) return std::nullopt;
  DoneStart start;
  start.pressedBoxes = static_cast<int>(list.size());

  // With an interval of 5: two boxes at second 10 give 2, one box at 14 gives 3, and one box at 20
  // starts again at 1, since 6 seconds have passed.
  if (lastExecutionTime == 0 || nowSec - lastExecutionTime <= interval) {
    currentSoundLevel += start.pressedBoxes;
  } else {
    currentSoundLevel = start.pressedBoxes;
  }
  lastExecutionTime = nowSec;
  start.comboCount = currentSoundLevel;

  // A box may have stopped being packable since it was listed (an undo).
  for (size_t i = list.size(); i-- > 0;)
    if (!model.PackUp(list[i])) list.erase(list.begin() + static_cast<long>(i));

  if (model.ComboNumber && currentSoundLevel >= model.ComboNumber->Value()) model.ComboNumber->SetValue(currentSoundLevel);

  model.LastClickState.SetValue(ClickState::Compound);
  model.SaveStep();

  std::sort(list.begin(), list.end());
  model.OnDoneBtnLocked = false;
  start.order = list;
  return start;
}

PackedBox DoneFlow::Pack(StoragePlaySystem& model, int box) {
  PackedBox packed;
  packed.box = box;
  if (box < 0 || box >= static_cast<int>(model.TidyBox.size())) return packed;
  auto& target = *model.TidyBox[box];
  model.LevelUpItems(target);
  packed.newTiles = target.Items();
  packed.won = model.CurrentMaxItemIDNumber.Value() == model.TargetFinish();
  // The first win creates winChange; later boxes of the same walk leave it as it is.
  if (packed.won && !model.winChange) model.winChange.emplace();
  packed.payHandOverDue = target.BoxState.Value() == BoxState::PayUnlocked;
  return packed;
}

PayHandOver DoneFlow::HandOver(StoragePlaySystem& model, int payBox) {
  PayHandOver handOver = model.PayMoveToNormalTidyBox(payBox);
  // An empty target list or a leading -1 means nothing was handed over, so the pay box keeps its
  // tiles.
  if (!handOver.targets.empty() && handOver.targets[0] != -1) {
    auto& box = *model.TidyBox[payBox];
    box.Items().clear();
    box.StorageItems.Notify();  // the monitor closes the emptied pay box
  }
  return handOver;
}

void DoneFlow::Finish(StoragePlaySystem& model) {
  // Set back before the rebuild and Notify, so detection can remove boxes again from here on.
  model.OnDoneBtnLocked = true;
  auto& list = *model.CanLevelUpList.MutableValue();
  list.clear();
  // A box that a pay-box hand-over filled during the walk is offered at
  // once rather than after its tiles next change.
  for (int i = 0; i < static_cast<int>(model.TidyBox.size()); ++i)
    if (model.PackUp(i)) list.push_back(i);
  model.CanLevelUpList.Notify();
  model.Save();
}

std::optional<DoneResult> DoneFlow::Press(StoragePlaySystem& model, double nowSec) {
  auto start = Begin(model, nowSec);
  if (!start) return std::nullopt;
  DoneResult result;
  result.start = *start;
  for (int box : start->order) {
    PackedBox packed = Pack(model, box);
    result.won = result.won || packed.won;
    // The hand-over comes before the next Pack, so later boxes see the tiles it moved.
    if (packed.payHandOverDue) result.handOvers.emplace_back(box, HandOver(model, box));
    result.packed.push_back(std::move(packed));
  }
  Finish(model);
  return result;
}

}  // namespace stowlark
