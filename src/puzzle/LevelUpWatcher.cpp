/*
 * Ties each box's tile list to the level-up detection and renews these ties whenever the board is
 * rebuilt.
 */
#include "puzzle/LevelUpWatcher.h"

#include "puzzle/LevelUpDetectionCommand.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

LevelUpWatcher::LevelUpWatcher(StoragePlaySystem& model) : model_(model) {
  rebuilt_ = model_.BoardRebuilt.Register([this] { Attach(); });
  Attach();
}

LevelUpWatcher::~LevelUpWatcher() {
  // Both kinds of callback capture this, so they must be gone before the object is.
  rebuilt_.UnRegister();
  boxes_.UnRegisterAll();
}

void LevelUpWatcher::Attach() {
  // Dropped first, so that no box is watched twice.
  boxes_.UnRegisterAll();
  for (size_t i = 0; i < model_.TidyBox.size(); ++i) {
    const int index = static_cast<int>(i);
    boxes_.Add(model_.TidyBox[i]->StorageItems.RegisterWithInitValue([this, index](const ItemListPtr& items) {
      if (items->size() == StoragePlaySystem::kBoxCapacity || items->empty())
        LevelUpDetectionCommand::Detect(model_, index);
    }));
  }
}

}  // namespace stowlark
