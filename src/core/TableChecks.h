#pragma once
#include <vector>

#include "core/IStorage.h"
#include "core/PlayerRecords.h"

namespace stowlark {

// The range checks of the packaged tables that the game's start-up runs
// once, after the systems are built (which check what they read
// themselves): the small-level table (SmallLevelTable), the redeem codes.
// Throws TableError naming the table, the row and the field.
void CheckPackagedTables(IStorage& storage);

// Redeem-code rows: ids 0..N-1 in order, no code empty or twice, awards
// not below 0.
void CheckSDKConfig(const std::vector<SDKConfig>& rows);

}  // namespace stowlark
