#pragma once
#include <string>

#include "core/JsonRecord.h"

namespace stowlark {

// The sizes of the tables that some saves hold one record per row of
// (-1: unknown, not checked).
struct SaveTableSizes {
  int codes = -1;       // SDKConfig rows: SDKData
  int levels = -1;      // LevelConfig rows: LevelData
  int sets = -1;        // FitmentLevelConfig rows: FitmentLevelData
  int activities = -1;  // FitmentActivityConfig rows: FitmentActivityData
};

// Why the records cannot be what this game writes to the save NAME (a slot
// missing or twice, fewer records than the table, an ID off its place), or
// "" when they can. A damaged save takes the path of an unreadable one.
std::string SaveShapeDamage(const std::string& name, const Json& records, const SaveTableSizes& sizes);

}  // namespace stowlark
