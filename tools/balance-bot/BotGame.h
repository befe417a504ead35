#pragma once
#include <cstdint>
#include <ostream>

namespace stowlark {

class StoragePlaySystem;

// How one bot game of a small level ended.
struct BotGameResult {
  bool won = false;
  int generations = 0;  // generator presses, the opening fill included
  int moves = 0;
  int packs = 0;        // Done presses
  int catRuns = 0;      // bad-cat swaps
};

// Plays the model's current small level from a new board with the real
// rules: generation, moves, Done, opening waiting boxes, the bad cat and
// face-down tiles; no props and no pay boxes.
class BotGame {
 public:
  static constexpr int kMaxGenerations = 600;  // a game this long counts as lost
  static constexpr int kMaxMovesPerGeneration = 200;  // a safety net against move loops

  // trace: when given, the board is written there after every action.
  static BotGameResult Play(StoragePlaySystem& model, uint64_t seed, std::ostream* trace = nullptr);
};

}  // namespace stowlark
