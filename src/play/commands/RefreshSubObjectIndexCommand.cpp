#include "play/commands/RefreshSubObjectIndexCommand.h"

#include <algorithm>

#include "engine/ui/Node.h"
#include "play/StoragePanel.h"

namespace stowlark {

void RefreshSubObjectIndexCommand::OnExecute() {
  if (box_ < 0 || box_ >= static_cast<int>(panel_.tidyBoxTransform.size())) return;
  engine::Node* container = panel_.tidyBoxTransform[box_].Get();
  if (!container) return;
  auto tiles = StoragePanel::GetChildAll(*container);
  // Slot 0 is the lowest marker of a box, so sibling order follows height.
  std::stable_sort(tiles.begin(), tiles.end(),
                   [](engine::Node* a, engine::Node* b) { return a->anchoredPosition.y < b->anchoredPosition.y; });
  for (size_t i = 0; i < tiles.size(); ++i) tiles[i]->SetSiblingIndex(i);
}

}  // namespace stowlark
