/*
 * Asks Hint for a matching pair in the model, turns its two run lengths into the tile nodes at the
 * end of each box's list, and hands both runs to the prop bar together.
 */
#include "play/commands/CuePropClickCommand.h"

#include <utility>

#include "engine/platform/Log.h"
#include "engine/ui/Node.h"
#include "play/BoardView.h"
#include "play/PropBar.h"
#include "puzzle/Hint.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {

void CuePropClickCommand::OnExecute() {
  const auto choice = Hint::Choose(GetSystem<StoragePlaySystem>());
  if (!choice) {
    bar_.ShowNoHintTip();
    engine::Log::Info("*******************当前没有相等的item的*******************");
    return;
  }
  std::vector<engine::Node*> hinted;
  const std::pair<int, int> boxes[] = {{choice->pair.first, choice->firstCount},
                                       {choice->pair.second, choice->secondCount}};
  for (const auto& [box, count] : boxes) {
    if (box < 0 || box >= board_.BoxCount()) continue;
    const auto tiles = board_.Tiles(box);
    // Capped because the view may show fewer tiles than the model counted: with 3 tiles and a
    // count of 5, n is 3, so the range never starts before begin().
    const int n = std::min<int>(count, static_cast<int>(tiles.size()));
    hinted.insert(hinted.end(), tiles.end() - n, tiles.end());
  }
  bar_.ShowHint(hinted);
}

}  // namespace stowlark
