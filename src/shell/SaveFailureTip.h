#pragma once
#include "engine/platform/Language.h"

namespace stowlark {

// Tells the player once, with a small tip, that progress cannot be saved
// (a full disk, a read-only data folder). The game plays on and every later
// change tries to save again; after a save succeeds, a new failure tells
// the player again.
class SaveFailureTip {
 public:
  static constexpr const char* kText = engine::N_("存储空间不足，进度暂时无法保存");
  static constexpr const char* kNodeName = "saveFailureTip";

  // Listens for failed saves; the tip shows on the next frame (a failure
  // may come while the systems are being built).
  static void Install();
};

}  // namespace stowlark
