#pragma once
#include "engine/framework/Architecture.h"

namespace stowlark {

class StoragePanel;

// Pops ten tiles of kind CurrentLevelTidyItems[backid] into box `key`'s
// view, one after another (the undo of a packing). The model is not touched.
class SpawnNewItemsCommand : public engine::Command {
 public:
  SpawnNewItemsCommand(StoragePanel& panel, int key, int backid) : panel_(panel), key_(key), backid_(backid) {}
  void OnExecute() override;

 private:
  StoragePanel& panel_;
  int key_;
  int backid_;
};

}  // namespace stowlark
