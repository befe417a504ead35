#pragma once
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

// The model half of one move from the selected box to another box.
struct MoveResult {
  bool moved = false;  // false: the target could not take the run (nothing changed)
  int from = -1;
  int to = -1;
  int selected = 0;  // length of the selected run
  int count = 0;     // tiles that went over (the rest stay in `from`)
  int revealed = 0;  // face-down tiles now on top of `from` that were turned up
};

// What a tap on a box did.
struct TapResult {
  enum class Kind {
    Ignored,    // the box takes no part in moves
    Empty,      // nothing selected and the box is empty
    Selected,   // the box's top run is selected
    Cancelled,  // same box, or a box that cannot take the run
    Moved,
  };
  Kind kind = Kind::Ignored;
  int selected = 0;  // run length of a new selection
  MoveResult move;
};

// Selecting a box's top run and moving it, as the box taps of the play
// screen do in the model (the screen adds the tap guard and the flights).
class BoardMove {
 public:
  // One accepted tap on box `index`.
  static TapResult Tap(StoragePlaySystem& model, int index);
  // Moves the selected run onto box `target`: records a Move undo step,
  // moves what fits, notifies both boxes, turns up face-down tiles now on
  // top of the source, clears the selection and saves.
  static MoveResult Move(StoragePlaySystem& model, int target);
};

}  // namespace stowlark
