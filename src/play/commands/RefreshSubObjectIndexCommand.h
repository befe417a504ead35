#pragma once
#include "engine/framework/Architecture.h"

namespace stowlark {

class StoragePanel;

// Puts the tile views of box `targetLastBox` in sibling order by height,
// lowest first, so child i is again the tile in slot i. The model is not
// touched.
class RefreshSubObjectIndexCommand : public engine::Command {
 public:
  RefreshSubObjectIndexCommand(StoragePanel& panel, int targetLastBox) : panel_(panel), box_(targetLastBox) {}
  void OnExecute() override;

 private:
  StoragePanel& panel_;
  int box_;
};

}  // namespace stowlark
