#pragma once

namespace stowlark {

class StoragePlaySystem;

// The model half of opening boxes: a waiting box tapped by the player, and
// a pay box opened by its advert reward.
class BoxUnlock {
 public:
  // Whether box `index` offers its unlock: it waits and its left neighbour
  // does not (only the first of a run of waiting boxes answers taps).
  static bool CanOpen(const StoragePlaySystem& model, int index);
  // Opens the waiting box, cancels the selection and saves; false when the
  // box does not offer its unlock.
  static bool OpenWaitingBox(StoragePlaySystem& model, int index);
  // The advert reward for pay box `index`: it opens, the next closed pay
  // box is offered and the selection is cancelled. Not saved here; the
  // next save includes it.
  static bool OpenPayBox(StoragePlaySystem& model, int index);
};

}  // namespace stowlark
