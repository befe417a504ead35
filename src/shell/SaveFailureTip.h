#pragma once
#include "engine/platform/Language.h"

namespace stowlark {

// Tells the player, with a small tip over the screen they are on, that
// progress cannot be saved and why (full, read-only, no permission, a
// device error), once per failure streak: the game plays on and every later
// change tries to save again; after a save succeeds, a new failure tells
// the player again. It also tells them when progress was restored from a
// backup at start.
class SaveFailureTip {
 public:
  // The tip's texts, all here so that they can be translated together.
  static constexpr const char* kText = engine::N_("存储空间不足，进度暂时无法保存");
  static constexpr const char* kReadOnlyText = engine::N_("存储为只读，进度暂时无法保存");
  static constexpr const char* kNoPermissionText = engine::N_("没有存储权限，进度暂时无法保存");
  static constexpr const char* kDeviceErrorText = engine::N_("存储设备出错，进度暂时无法保存");
  static constexpr const char* kRestoredText = engine::N_("存档受损，进度已从备份恢复");
  static constexpr const char* kNodeName = "saveFailureTip";
  static constexpr const char* kRestoredNodeName = "saveRestoredTip";

  // The failure text for the errno of the step that failed.
  static const char* TextFor(int err);

  // Listens for failed saves and restored ones; the tip shows on the next
  // frame (a failure may come while the systems are being built).
  static void Install();
};

}  // namespace stowlark
