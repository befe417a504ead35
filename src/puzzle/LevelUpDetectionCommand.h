#pragma once
#include "engine/framework/Architecture.h"

namespace stowlark {

class StoragePlaySystem;

// Keeps CanLevelUpList in step with box `index`: adds it when it became
// packable, removes it when it stopped being packable (only while no
// packing runs), and notifies the list when it changed.
class LevelUpDetectionCommand : public engine::Command {
 public:
  explicit LevelUpDetectionCommand(int index) : index_(index) {}
  void OnExecute() override;

  // The same rule on a given model (no architecture needed).
  static void Detect(StoragePlaySystem& model, int index);

 private:
  int index_;
};

}  // namespace stowlark
