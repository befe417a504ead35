/*
 * Decides whether parsed records could be a given save, returning a reason text or an empty
 * string. The entry function picks the rule by save name; the helpers check the number of records,
 * numbering by place, or a complete set of ids. Nothing is altered here, and the first fault found
 * ends the check.
 */
#include "core/SaveShapes.h"

#include <nlohmann/json.hpp>

#include <set>

#include "core/PlayerRecords.h"

namespace stowlark {
namespace {

std::string Str(long long n) { return std::to_string(n); }

// An integer field of a record, or nothing.
std::optional<long long> Int(const Json& record, const char* field) {
  if (!record.is_object()) return std::nullopt;
  const auto it = record.find(field);
  // A number written with a fraction, such as 3.0, is not an integer to the JSON library and is
  // refused.
  if (it == record.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<long long>();
}

std::string Count(const Json& records, int want, const char* table) {
  // A negative size means the table is unknown, so any number of records passes.
  if (want < 0 || static_cast<int>(records.size()) == want) return "";
  return Str(static_cast<long long>(records.size())) + " records for the " + Str(want) + " rows of " + table;
}

// Records numbered 1..n by their place.
std::string ByPlace(const Json& records, const char* field) {
  for (size_t i = 0; i < records.size(); ++i) {
    const auto id = Int(records[i], field);
    // The record at index 0 must carry 1, the one at index 1 must carry 2, and so on. A missing or
    // non-integer field fails like a wrong number.
    if (!id || *id != static_cast<long long>(i) + 1)
      return "record " + Str(static_cast<long long>(i)) + " is not " + field + " " + Str(static_cast<long long>(i) + 1);
  }
  return "";
}

std::string PlayerSlots(const Json& records) {
  std::set<long long> seen;
  for (const auto& r : records) {
    const auto type = Int(r, "PlayerDataType");
    if (!type || *type < 0 || *type >= kPlayerTypeCount) return "a record is no slot";
    // insert reports false in second when the value was already in the set.
    if (!seen.insert(*type).second) return "slot " + Str(*type) + " twice";
    if (!Int(r, "PlayerPrice")) return "slot " + Str(*type) + " has no count";
  }
  // The types seen are distinct and in range, so reaching the full count proves that no slot is
  // missing. Ten different slots give "10 of the 11 slots".
  if (static_cast<int>(seen.size()) != kPlayerTypeCount)
    return Str(static_cast<long long>(seen.size())) + " of the " + Str(kPlayerTypeCount) + " slots";
  return "";
}

std::string CodeFlags(const Json& records, int codes) {
  std::set<long long> seen;
  long long rows = 0;
  for (const auto& r : records) {
    const auto id = Int(r, "SDKID");
    if (!id || *id < 0) return "a record is no code";
    if (!seen.insert(*id).second) return "code " + Str(*id) + " twice";
    // Adds 1 for an id within the rows and 0 for one beyond them. With 3 codes, ids 0, 1, 2 and 7
    // count 3 and pass, while 0, 1 and 7 count 2 and fail.
    rows += codes < 0 || *id < codes;
  }
  // One flag per row; flags of codes beyond the rows may follow.
  if (codes >= 0 && rows != codes) return Str(rows) + " flags for the " + Str(codes) + " rows of SDKConfig";
  return "";
}

}  // namespace

// A name without a rule below passes as long as its records form a list.
std::string SaveShapeDamage(const std::string& name, const Json& records, const SaveTableSizes& sizes) {
  if (!records.is_array()) return "holds " + std::string(records.type_name()) + " instead of records";
  if (name == "PlayerData") return PlayerSlots(records);
  if (name == "SDKData") return CodeFlags(records, sizes.codes);
  std::string why;
  if (name == "LevelData") {
    // The count goes first, so a short list is reported as short; numbering by place alone would
    // accept one that merely ends early.
    why = Count(records, sizes.levels, "LevelConfig");
    return why.empty() ? ByPlace(records, "LevelID") : why;
  }
  if (name == "FitmentLevelData") {
    why = Count(records, sizes.sets, "FitmentLevelConfig");
    if (why.empty()) why = ByPlace(records, "FitmentLevelID");
    // The loop stops once a reason is set, which also keeps an earlier reason from being
    // overwritten. States run from 0 to 2.
    for (size_t i = 0; why.empty() && i < records.size(); ++i) {
      const auto state = Int(records[i], "FitmentLevelLocked");
      if (!state || *state < 0 || *state > 2) why = "set " + Str(static_cast<long long>(i) + 1) + " has no state";
    }
    return why;
  }
  // Piece records are numbered by their place in the file.
  if (name == "FitmentData") {
    // Numbering starts at 0 here, unlike in ByPlace. An absent field gives an empty optional,
    // which differs from every number and so fails too. The number of records is not checked.
    for (size_t i = 0; i < records.size(); ++i)
      if (Int(records[i], "AllID") != static_cast<long long>(i)) return "piece record " + Str(static_cast<long long>(i)) + " is off its place";
    return "";
  }
  if (name == "FitmentActivityBuildingData") {
    for (size_t i = 0; i < records.size(); ++i)
      if (Int(records[i], "FitmentActivityAllID") != static_cast<long long>(i))
        return "piece record " + Str(static_cast<long long>(i)) + " is off its place";
    return "";
  }
  if (name == "FitmentActivityData") {
    why = Count(records, sizes.activities, "FitmentActivityConfig");
    return why.empty() ? ByPlace(records, "FitmentActivityLevelID") : why;
  }
  return "";
}

}  // namespace stowlark
