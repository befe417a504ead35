#pragma once
#include <optional>
#include <vector>

#include "puzzle/BoardRecords.h"

namespace stowlark {

class Generation;
class StoragePlaySystem;

// The bad cat's swap: the tile at sourceChildIndex of box `take` and the
// tile at targetChildIndex of box `place` trade places.
struct BadCatSwap {
  int take = 0;
  int place = 0;
  int sourceChildIndex = 0;
  int targetChildIndex = 0;
  StorageItemConfig sourceConfig;  // take's tile before the swap
  StorageItemConfig targetConfig;  // place's tile before the swap
  bool leftClaw = false;           // the left claw works the boxes of _specialTakes
};

// The model half of the bad cat's run: which boxes and tiles it swaps, and
// the two replacements in the lists. The play screen swaps in one step
// (Swap) and shows the claw afterwards.
class BadCat {
 public:
  // Box indices from which the left claw works.
  static const std::vector<int>& SpecialTakes();

  // One run's choice: records a BadCat undo step, then picks a pair of
  // usable boxes with different kinds and a tile of each to swap. Nothing
  // when a run is in progress or nothing can be swapped (the undo step is
  // recorded all the same, and the cat tries again next generation). A
  // chosen swap marks the run in progress and restarts the generation's
  // cat counter.
  std::optional<BadCatSwap> BadCatOn(StoragePlaySystem& model, Generation& generation);
  // A whole run's change at once: BadCatOn's choice, then both replacements
  // and the packing detection of both boxes. The run stays in progress
  // until Finish (the claw that shows it is running).
  std::optional<BadCatSwap> Swap(StoragePlaySystem& model, Generation& generation);

  // The claw takes the source tile: take's place now holds targetConfig.
  // Only while both tiles are still where the run found them (the board
  // may change under a running claw); false when the run must give up.
  static bool TakeSource(StoragePlaySystem& model, const BadCatSwap& swap);
  // The claw puts the source tile into place's box, when the target tile
  // is still there; otherwise the take is undone, so no tile is lost or
  // doubled. A completed swap re-runs the packing detection of both boxes.
  static bool PutSource(StoragePlaySystem& model, const BadCatSwap& swap);
  // Both replacements at once. Neither notifies the lists nor saves.
  static bool Apply(StoragePlaySystem& model, const BadCatSwap& swap);

  // The claw run has ended.
  void Finish() { isMove = false; }

  bool isMove = false;
};

}  // namespace stowlark
