/*
 * Loads packaged tables and stops at the first row that breaks a rule, with the row and field in
 * the TableError.
 */
#include "core/TableChecks.h"

#include <set>
#include <string>

#include "core/LevelRecords.h"
#include "core/SmallLevelTable.h"
#include "core/StorageRecords.h"

namespace stowlark {

void CheckPackagedTables(IStorage& storage) {
  const auto levels = storage.LoadTable<std::vector<LevelConfig>>("LevelConfig");
  // The loaded table is dropped; the call is made for the checks that throw.
  SmallLevelTable::Load(storage, static_cast<int>(levels.size()));
  CheckSDKConfig(storage.LoadTable<std::vector<SDKConfig>>("SDKConfig"));
}

void CheckSDKConfig(const std::vector<SDKConfig>& rows) {
  std::set<std::string> codes;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& r = rows[i];
    const std::string at = "packaged table \"SDKConfig\": row " + std::to_string(i) + " ";
    // The id must equal the row's position: ids 0, 1, 3 fail at row 2.
    if (r.SDKID != static_cast<int>(i)) throw TableError(at + "has SDKID " + std::to_string(r.SDKID) + " (ids run 0..N-1)");
    if (r.SDKString.empty()) throw TableError(at + "has an empty SDKString");
    // insert reports false for a code already seen, which catches repeats that are not adjacent.
    if (!codes.insert(r.SDKString).second) throw TableError(at + "repeats the code SDKString \"" + r.SDKString + "\"");
    if (r.SDKAward < 0) throw TableError(at + "has SDKAward " + std::to_string(r.SDKAward));
  }
}
}  // namespace stowlark
