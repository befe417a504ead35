/*
 * Judges a restored board against one level row and answers with a reason text, empty when the
 * board fits. A single pass over the boxes counts normal and pay boxes, and the first broken rule
 * ends it. The totals of both groups are compared after the pass.
 */
#include "puzzle/SavedBoard.h"

#include <set>

namespace stowlark {
namespace {

bool IsPayState(BoxState s) {
  return s == BoxState::PayLocked || s == BoxState::PayToUnLocked || s == BoxState::PayUnlocked;
}
bool IsNormalState(BoxState s) {
  return s == BoxState::Locked || s == BoxState::ToUnLocked || s == BoxState::Unlocked;
}

}  // namespace

std::string SavedBoardFault(const std::vector<StorageBox>& boxes, const StorageItemLevelConfig& row,
                            const std::vector<StorageItemConfig>& kinds) {
  const std::string level = std::to_string(row.LevelId) + "-" + std::to_string(row.SmallLevelId);
  // A board saved under an older row may have fewer boxes, never more.
  const size_t most = static_cast<size_t>(row.BoxNumber) + static_cast<size_t>(row.PayBoxNumber);
  if (boxes.empty() || boxes.size() > most)
    return "it has " + std::to_string(boxes.size()) + " boxes, small level " + level + " has " + std::to_string(most);
  // Kind numbers start again at 1 in another level, so an ItemID alone could let a foreign tile
  // through; the pair cannot.
  std::set<std::pair<int, int>> known;  // (LevelID, ItemID)
  for (const auto& kind : kinds) known.insert({kind.LevelID, kind.ItemID});
  int normal = 0, pay = 0;
  for (size_t i = 0; i < boxes.size(); ++i) {
    const std::string at = "box " + std::to_string(i) + " ";
    const BoxState state = boxes[i].BoxState;
    if (IsPayState(state)) {
      ++pay;
    } else if (!IsNormalState(state)) {
      return at + "has the unknown state " + std::to_string(static_cast<int>(state));
    } else if (pay > 0) {
      return at + "is a normal box after the pay boxes";
    } else {
      ++normal;
    }
    // Boxes that wait for a tap or an advert count as closed here, so they must be empty too.
    const bool open = state == BoxState::Unlocked || state == BoxState::PayUnlocked;
    if (!open && !boxes[i].StorageItems.empty()) return at + "is closed but holds tiles";
    for (const auto& tile : boxes[i].StorageItems) {
      if (tile.ItemState != ItemState::Normal && tile.ItemState != ItemState::Barrier)
        return at + "holds a tile in the unknown state " + std::to_string(static_cast<int>(tile.ItemState));
      if (!known.count({tile.LevelID, tile.ItemID}) || tile.ItemID > row.TargetFinish)
        return at + "holds kind " + std::to_string(tile.ItemID) + " of level " + std::to_string(tile.LevelID) +
               ", not one of small level " + level;
    }
  }
  // The size test above sees only the sum. With a row of 6 normal and 2 pay boxes, 8 normal boxes
  // pass it and are refused here.
  if (normal > row.BoxNumber || pay > row.PayBoxNumber)
    return std::to_string(normal) + " normal and " + std::to_string(pay) + " pay boxes, small level " + level +
           " has " + std::to_string(row.BoxNumber) + " and " + std::to_string(row.PayBoxNumber);
  return "";
}

}  // namespace stowlark
