#pragma once
#include <vector>

#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

// One tile dropped by a generation, in the order the tiles were drawn.
struct SpawnedTile {
  int box = 0;
  int order = 0;  // rank within its box's batch (the screen delays flights by it)
  StorageItemConfig tile;
};

// The model half of one generator press.
struct GenerationResult {
  bool recordedStep = false;  // a Generate undo step was pushed
  int minItemNumber = 0;      // the spawn range used
  int maxItemNumber = 0;
  std::vector<SpawnedTile> tiles;
  bool usedFallback = false;  // no batch drew anything; one tile went to the first box with room
  bool full = false;          // every usable box was full: nothing drawn, recorded or counted
  bool catDue = false;        // the bad cat should run now (operationCount reached BadCatIntervals)
  bool gameOver = false;      // IsFinish() after the drop
};

// The generator's counters and its rule for one generation. One object
// lives as long as a play screen (or a bot game); Reset() is the screen's
// per-small-level reset.
class Generation {
 public:
  // One generation: spawn range, optional undo step, per-box batches with
  // stumbling blocks, the fallback tile, the bad-cat counter, the game-over
  // test and the save. Each drawn tile notifies its box.
  GenerationResult SpawnedItem(StoragePlaySystem& model);
  // Whether some usable box has room for a tile.
  static bool HasRoom(const StoragePlaySystem& model);

  // A new small level on the screen: the next generation is the opening
  // fill (no undo step) and the cat's counter restarts.
  void Reset();
  // The screen shows a saved board instead of an opening fill: the next
  // generation is the player's press, recorded as a step like every other.
  void Resume() { isOpenPanel = true; }
  // The cat acted: its counter restarts.
  void ResetCatCounter() { operationCount = 0; }

  int minItemNumber = 2;
  int maxItemNumber = 5;
  int itemRandomCount = 2;
  int generateInterval = 2;
  bool isOpenPanel = false;
  int operationCount = 0;  // generations since the bad cat last acted
};

}  // namespace stowlark
