#pragma once
#include <map>
#include <vector>

#include "engine/framework/BindableProperty.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

// One tile's way back in the undo of a shuffle: from its place on the
// shuffled board to its place in the snapshot.
struct TileFlight {
  int fromBox = 0;
  int fromPos = 0;
  int toBox = 0;
  int toPos = 0;
};

// What one undo did, for the screen to animate.
struct UndoResult {
  bool performed = false;  // false: the stack was empty, nothing spent
  ClickState kind = ClickState::NoOperation;
  MoveUndo move;                    // Move: tiles went back from move.to to move.from (the same box, count 0,
                                    // when the move only turned face-down tiles up)
  std::vector<int> hiddenAgain;     // Move: positions in move.from that are face down again
  std::map<int, int> compound;      // Compound: box -> ItemID of its restored top tile (0 when empty)
  std::map<int, int> generated;     // Generate: box -> tiles taken back to the generator
  std::vector<TileFlight> flights;  // Sort: where each tile of the shuffled board goes back to
  std::vector<BoxItemID> swapped;   // BadCat: the two swapped positions (fewer: the cat had swapped nothing)
  std::vector<int> statesChanged;   // boxes whose lock state the undo changed
};

// The model half of the undo prop: pops the top step and puts the board
// back to its snapshot, closing boxes the action opened and lowering the
// progress with them. Nothing is saved; the next save includes it.
class BackPropUndo {
 public:
  // Undoes the last step; when `backProp` is given, one prop is spent (only
  // when there was a step).
  static UndoResult Undo(StoragePlaySystem& model, engine::BindableProperty<int>* backProp = nullptr);

 private:
  static void UndoSort(StoragePlaySystem& model, UndoResult& result);
  static void UndoBadCat(StoragePlaySystem& model, UndoResult& result);
  static void RestoreAll(StoragePlaySystem& model, const UndoEntry& step);
};

}  // namespace stowlark
