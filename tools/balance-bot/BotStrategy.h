#pragma once
#include <optional>

namespace stowlark {

class StoragePlaySystem;

// A move the bot wants: the top run of `from` onto `to`.
struct BotMove {
  int from = 0;
  int to = 0;
};

// The plain greedy player: among the moves onto a box whose top is of the
// same kind, the one that fills a box for packing, then one onto a box of
// that kind only, then one that empties its box, then the longest run it
// makes. A move must lengthen the run it takes or empty its box, so the bot
// never shuffles tiles back and forth.
class BotStrategy {
 public:
  static std::optional<BotMove> ChooseMove(const StoragePlaySystem& model);
};

}  // namespace stowlark
