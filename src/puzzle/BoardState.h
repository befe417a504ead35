#pragma once
#include "core/JsonRecord.h"

namespace stowlark {

class StoragePlaySystem;

// The "board" section of the automation dump: boxes with their state names
// and tiles, progress, targets, undo kinds bottom to top, the last action,
// the packable boxes and whether the board still awaits its opening tiles.
Json BoardStateJson(StoragePlaySystem& model);

}  // namespace stowlark
