#pragma once
#include <optional>
#include <vector>

#include "engine/framework/BindableProperty.h"

#include "puzzle/BoardRecords.h"

namespace stowlark {

class StoragePlaySystem;

// One tile's way in a shuffle: from (fromBox, fromIndex) to (toBox, toIndex),
// positions counted from the bottom.
struct ShuffleTileMove {
  int fromBox = 0;
  int fromIndex = 0;
  int toBox = 0;
  int toIndex = 0;
  bool operator==(const ShuffleTileMove&) const = default;
};

// What a shuffle did: the new content of the open boxes and where each
// tile went, for the play screen to animate.
struct ShuffleResult {
  int openBoxes = 0;
  // Pile i is the new content of open box i; open boxes past the last pile
  // are left empty.
  std::vector<ItemList> piles;
  // Barriers were tucked in or surplus piles were folded in: the play screen
  // re-sorts the tile views of every open box.
  bool reordered = false;
  // Every tile of the open boxes, box by box, bottom first.
  std::vector<ShuffleTileMove> moves;
};

// The shuffle prop's rule: gathers the tiles of the open boxes, groups the
// face-up tiles by kind into piles of at most ten, biggest first, tucks the
// face-down tiles under the piles with room and gives the piles to the
// open boxes. Pay, waiting and locked boxes keep their tiles.
class Shuffle {
 public:
  static constexpr int kCapacity = 10;

  // The piles for the first `openBoxes` boxes; the board is not touched.
  static ShuffleResult Plan(const BoxList& boxes, int openBoxes);

  // Empties every open box in place, then gives box i a new list holding
  // pile i (so the box notifies).
  static void Apply(BoxList& boxes, const ShuffleResult& result);

  // Plans and applies a shuffle of the model's open boxes and saves the
  // board. The caller records the undo step and takes the prop first.
  static ShuffleResult Run(StoragePlaySystem& model);

  // Whether `plan` gives some open box other tiles than it holds.
  static bool Changes(const BoxList& boxes, const ShuffleResult& plan);
  // The shuffle prop used, in one step: when a shuffle would change the
  // open boxes, the Sort step is recorded, one prop of `props` is spent and
  // the shuffle is applied and saved; otherwise nothing changes (the prop
  // is kept) and the result is empty.
  static std::optional<ShuffleResult> Use(StoragePlaySystem& model, engine::BindableProperty<int>& props);
};

}  // namespace stowlark
