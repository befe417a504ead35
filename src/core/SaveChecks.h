#pragma once
#include <vector>

#include "core/PlayerRecords.h"
#include "core/SmallLevelTable.h"

namespace stowlark {

// Range checks of loaded saves and of the tables they refer to. Each value
// out of range is clamped or replaced, with a log line naming the file, the
// field and both values; a table fault throws TableError.

// Player slots: counts below 0 become 0, above PlayerDataSystem::kPurseCap
// the cap (so that adding to them cannot overflow); a CurrentLevel outside the levels
// takes the packaged start value (no free levels); CurrentSmallLevel is
// clamped to 1..10 (the start-up table check makes sure that every level
// has those rows).
void CheckPlayerData(std::vector<PlayerData>& slots, const std::vector<PlayerData>& packaged, int levelCount);

// Redeemed flags: exactly one per code row, in row order, then the
// redeemed flags of ids beyond the rows (kept for a row that returns);
// negative or repeated ids are dropped. True when the list changed.
bool CheckSDKData(std::vector<SDKData>& saved, size_t codeCount);

}  // namespace stowlark
