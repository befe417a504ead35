#pragma once
#include "engine/framework/Unregister.h"

namespace stowlark {

class StoragePlaySystem;

// Runs the level-up detection for a box whenever its tile list notifies
// with ten tiles or none, on every board the model builds, as the play
// screen's box watchers do. For tools and tests that play without a screen.
class LevelUpWatcher {
 public:
  explicit LevelUpWatcher(StoragePlaySystem& model);
  ~LevelUpWatcher();
  LevelUpWatcher(const LevelUpWatcher&) = delete;
  LevelUpWatcher& operator=(const LevelUpWatcher&) = delete;

 private:
  void Attach();

  StoragePlaySystem& model_;
  engine::Unregister rebuilt_;
  engine::UnregisterList boxes_;
};

}  // namespace stowlark
