#include "play/commands/RefreshToUnLockedCommand.h"

#include "play/BoardView.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

void RefreshToUnLockedCommand::OnExecute() {
  auto& model = GetSystem<StoragePlaySystem>();
  // The first waiting box shows its badge; the screen opens it on a tap.
  for (size_t i = 0; i < model.TidyBox.size() && static_cast<int>(i) < board_.BoxCount(); ++i) {
    if (model.TidyBox[i]->BoxState.Value() != BoxState::ToUnLocked) continue;
    if (i > 0 && model.TidyBox[i - 1]->BoxState.Value() == BoxState::ToUnLocked) continue;
    board_.ShowState(static_cast<int>(i), BoxState::ToUnLocked, true);
  }
  model.Save();
}

}  // namespace stowlark
