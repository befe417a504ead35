/*
 * Plays one small level to its end without a screen. Each turn of the loop does one thing: it
 * presses Done if a box is ready, otherwise makes the move the strategy picks, otherwise presses
 * the generator. The game stops on a win, on a generation that reports game over, or at the
 * generation limit. Model, counters and clock are shared by the loop and its generate step.
 */
#include "BotGame.h"

#include "BotStrategy.h"
#include "engine/platform/Random.h"
#include "puzzle/BadCat.h"
#include "puzzle/BoardMove.h"
#include "puzzle/DoneFlow.h"
#include "puzzle/Generation.h"
#include "puzzle/LevelUpWatcher.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {
namespace {

// Opens the first waiting box of each run of waiting boxes, as a tap does.
bool OpenWaitingBoxes(StoragePlaySystem& model) {
  bool opened = false;
  for (size_t i = 0; i < model.TidyBox.size(); ++i) {
    if (model.TidyBox[i]->BoxState.Value() != BoxState::ToUnLocked) continue;
    if (i > 0 && model.TidyBox[i - 1]->BoxState.Value() == BoxState::ToUnLocked) continue;
    model.TidyBox[i]->BoxState.SetValue(BoxState::Unlocked);
    opened = true;
  }
  if (opened) model.Save();
  return opened;
}

// Items run from the bottom of the box to the top, with # before a face-down tile: an open box
// holding a hidden 3 under 4 and 4 prints as [#3 4 4].
void WriteBoard(std::ostream& out, const StoragePlaySystem& model, const char* action) {
  out << action << " progress " << model.CurrentMaxItemIDNumber.Value() << ":";
  for (const auto& box : model.TidyBox) {
    out << " [";
    if (box->BoxState.Value() != BoxState::Unlocked) out << BoxStateName(box->BoxState.Value()) << ":";
    for (size_t i = 0; i < box->Items().size(); ++i)
      out << (i ? " " : "") << (box->Items()[i].IsBarrier() ? "#" : "") << box->Items()[i].ItemID;
    out << "]";
  }
  out << "\n";
}

}  // namespace

BotGameResult BotGame::Play(StoragePlaySystem& model, uint64_t seed, std::ostream* trace) {
  // Seeded before Init, so draws from this generator during set-up and play both follow from the
  // seed.
  engine::Random::Seed(seed);
  model.Init();
  LevelUpWatcher watcher(model);
  Generation generation;
  DoneFlow done;
  BadCat cat;
  BotGameResult result;
  double clockSec = 0;  // one second of play per action, for the combo window
  int movesSinceGeneration = 0;

  auto generate = [&]() -> bool {
    auto spawned = generation.SpawnedItem(model);
    if (trace) WriteBoard(*trace, model, "generate");
    ++result.generations;
    movesSinceGeneration = 0;
    clockSec += 1;
    if (spawned.catDue && model.BadCat) {
      if (auto swap = cat.BadCatOn(model, generation)) {
        BadCat::Apply(model, *swap);
        ++result.catRuns;
        if (trace) WriteBoard(*trace, model, "cat");
      }
      // Runs whether or not a swap was found; catRuns counts the applied swaps only.
      cat.Finish();
    }
    return !spawned.gameOver;
  };

  if (!generate()) return result;
  // The flag is cleared only after the opening fill, so every later generation runs with it off.
  model.IsNewLevel.SetValue(false);
  while (result.generations < kMaxGenerations) {
    if (!model.CanLevelUpList.Value()->empty()) {
      auto pressed = done.Press(model, clockSec += 1);
      if (pressed) ++result.packs;
      if (trace) WriteBoard(*trace, model, "done");
      if (pressed && pressed->won) {
        result.won = true;
        return result;
      }
      OpenWaitingBoxes(model);
      continue;
    }
    // At 200 moves the strategy is no longer asked, which forces a generator press, and that press
    // sets the count back to 0.
    auto move = movesSinceGeneration < kMaxMovesPerGeneration ? BotStrategy::ChooseMove(model) : std::nullopt;
    if (move) {
      BoardMove::Tap(model, move->from);
      auto tap = BoardMove::Tap(model, move->to);
      // A refused move falls through to the generator instead of being tried again on an unchanged
      // board.
      if (tap.kind == TapResult::Kind::Moved) {
        ++result.moves;
        ++movesSinceGeneration;
        if (trace) WriteBoard(*trace, model, "move");
        clockSec += 1;
        continue;
      }
    }
    if (!generate()) return result;
  }
  return result;
}

}  // namespace stowlark
