#pragma once
#include <string>
#include <vector>

#include "puzzle/BoardRecords.h"

namespace stowlark {

// Whether a saved board ("TidyBox") can be the board of the current small
// level: at least one box and no more than its row names (a board saved
// under an older row may have fewer), normal boxes before pay boxes, known
// states, tiles only in open boxes and of the small level's own kinds up to
// its finish. Empty when it can be; else
// the first reason it cannot (the loader then sets up the level's board
// afresh, so that a board of another level never becomes unwinnable).
std::string SavedBoardFault(const std::vector<StorageBox>& boxes, const StorageItemLevelConfig& row,
                            const std::vector<StorageItemConfig>& kinds);

}  // namespace stowlark
