/*
 * Carries a failed save to the screen in two steps. The failure listener only logs it and stores
 * its errno, and a handler run on each frame takes that number out and shows the matching tip.
 */
#include "shell/SaveFailureTip.h"

#include <atomic>
#include <cerrno>

#include "core/StorageSystem.h"
#include "engine/framework/FrameEvent.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "shell/PopUpTip.h"
#include "engine/platform/Language.h"

namespace stowlark {
namespace {

// The errno of a failure waiting to be shown (-1: none).
std::atomic<int>& Pending() {
  static std::atomic<int> pending{-1};
  return pending;
}

void Show(const char* name, const char* message) { PopUpTip::Show(engine::Tr(message), 2.5, name); }

}  // namespace

const char* SaveFailureTip::TextFor(int err) {
  switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kText;
    case EROFS: return kReadOnlyText;
    case EACCES:
    case EPERM: return kNoPermissionText;
    default: return kDeviceErrorText;
  }
}

void SaveFailureTip::Install() {
  engine::FileSystem::SetFailureListener([](int err, const std::string& error) {
    engine::Log::Error("progress cannot be saved (" + error + "); the player is told once");
    Pending() = err;
  });
  static engine::Unregister frame = engine::FrameEvent::Register([](float) {
    // The exchange empties the slot as it reads it, so a stored errno gives one tip. If EROFS and
    // then ENOSPC arrive before the same frame, the later one overwrites the first and kText is
    // shown.
    if (const int err = Pending().exchange(-1); err >= 0) Show(kNodeName, TextFor(err));
    if (!StorageSystem::TakeRestoredSaves().empty()) Show(kRestoredNodeName, kRestoredText);
  });
}

}  // namespace stowlark
