#pragma once
#include <optional>
#include <vector>

namespace stowlark {

class StoragePlaySystem;

// Two boxes whose top tiles are of one kind: the run of `first` could go
// onto `second` (first < second).
struct HintPair {
  int first = 0;
  int second = 0;
  bool operator==(const HintPair&) const = default;
};

// The hint chosen for the player, with how many tiles from the top of each
// box to highlight (the run of the top kind, face-down tiles included).
struct HintChoice {
  HintPair pair;
  int firstCount = 0;
  int secondCount = 0;
};

// The hint prop's rule: pairs of boxes with equal top kinds, neither of
// them ready to pack and the second with room.
class Hint {
 public:
  // Every hint pair, in box order.
  static std::vector<HintPair> FindPairs(const StoragePlaySystem& model);
  // One pair chosen uniformly; nothing when there is none.
  static std::optional<HintChoice> Choose(const StoragePlaySystem& model);
};

}  // namespace stowlark
