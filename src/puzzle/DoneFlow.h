#pragma once
#include <optional>
#include <vector>

#include "engine/platform/GameClock.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

// The start of a Done press, once the undo step is recorded.
struct DoneStart {
  int pressedBoxes = 0;     // boxes listed at the press (chooses the multi-pack badge)
  int comboCount = 0;       // currentSoundLevel after the press
  std::vector<int> order;   // the boxes to pack, ascending: a copy, so boxes listed meanwhile do not disturb the walk
};

// One box packed by the walk.
struct PackedBox {
  int box = 0;
  ItemList newTiles;        // the box's tiles after packing (two of the next kind)
  bool won = false;         // CurrentMaxItemIDNumber reached TargetFinish
  bool payHandOverDue = false;  // an open pay box: its tiles go to normal boxes after the rebuild
};

// A whole Done press run at once (tests, tools).
struct DoneResult {
  DoneStart start;
  std::vector<PackedBox> packed;
  std::vector<std::pair<int, PayHandOver>> handOvers;  // pay box -> receiving boxes
  bool won = false;
};

// The model half of the Done button: the combo count over game time, the
// re-check of the listed boxes, the best combo, the undo step, the
// ascending walk over a copy of the list, the pay-box hand-overs and the
// closing save. The screen runs Begin, then PackNext/HandOver per box with
// its animations between them, then Finish; Press runs all of it at once.
class DoneFlow {
 public:
  static constexpr double interval = 5.0;  // seconds between presses that still count as one combo

  // Steps up to the walk; nothing when no box is listed.
  std::optional<DoneStart> Begin(StoragePlaySystem& model, double nowSec = engine::GameClock::Now());
  // Packs one box of the walk and tests for the win.
  PackedBox Pack(StoragePlaySystem& model, int box);
  // Hands a packed open pay box's tiles over; empties it when they found room.
  PayHandOver HandOver(StoragePlaySystem& model, int payBox);
  // Ends the press: the list is rebuilt from the boxes still packable (a box
  // a hand-over filled during the walk), notified, and the board saved.
  void Finish(StoragePlaySystem& model);
  // All of the above with no time between the steps.
  std::optional<DoneResult> Press(StoragePlaySystem& model, double nowSec = engine::GameClock::Now());

  // A new small level on the screen restarts the combo count.
  void Reset() { currentSoundLevel = 0; }

  double lastExecutionTime = 0;
  int currentSoundLevel = 0;
};

}  // namespace stowlark
