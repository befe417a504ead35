/*
 * Repairs two loaded saves in place. Player slots take two steps: the plain counts are bounded
 * first, then the current level and its small level, which depend on each other. Redeemed flags
 * are sorted into per-row marks and a map of ids beyond the rows, and a fresh list built from both
 * replaces the loaded one.
 */
#include "core/SaveChecks.h"

#include <algorithm>
#include <map>

#include "core/IStorage.h"
#include "core/PlayerDataSystem.h"
#include "engine/platform/Log.h"

namespace stowlark {
namespace {

void Changed(const char* file, PlayerType type, int from, int to, const std::string& why) {
  engine::Log::Warning(std::string("save file ") + file + ": " + PlayerTypeName(type) + " " + std::to_string(from) +
                       " " + why + "; set to " + std::to_string(to));
}

// The first record of the slot wins. A table without the slot yields 1, the lowest level and small
// level.
int Packaged(const std::vector<PlayerData>& packaged, PlayerType type) {
  for (const auto& r : packaged)
    if (r.PlayerDataType == static_cast<int>(type)) return r.PlayerPrice;
  return 1;
}

}  // namespace

void CheckPlayerData(std::vector<PlayerData>& slots, const std::vector<PlayerData>& packaged, int levelCount) {
  // Finds a slot by its type, since records may stand in any order. The pointer goes into the
  // vector, so nothing may be added or removed while it is in use.
  auto slot = [&](PlayerType type) -> int* {
    for (auto& r : slots)
      if (r.PlayerDataType == static_cast<int>(type)) return &r.PlayerPrice;
    return nullptr;
  };
  for (auto& r : slots) {
    const auto type = static_cast<PlayerType>(r.PlayerDataType);
    // These two are positions that start at 1, not counts, so the bounds of 0 and the cap do not
    // fit them.
    if (type == PlayerType::CurrentLevel || type == PlayerType::CurrentSmallLevel) continue;
    if (r.PlayerPrice < 0) {
      Changed("PlayerData", type, r.PlayerPrice, 0, "is below 0");
      r.PlayerPrice = 0;
    }
    if (r.PlayerPrice > PlayerDataSystem::kPurseCap) {
      Changed("PlayerData", type, r.PlayerPrice, PlayerDataSystem::kPurseCap, "is above the cap");
      r.PlayerPrice = PlayerDataSystem::kPurseCap;
    }
  }
  int* level = slot(PlayerType::CurrentLevel);
  int* small = slot(PlayerType::CurrentSmallLevel);
  if (!level || !small) return;
  if (*level < 1 || *level > levelCount) {
    // The packaged start is clamped as well: a start of 5 with only 3 levels gives 3.
    const int start = std::clamp(Packaged(packaged, PlayerType::CurrentLevel), 1, levelCount);
    Changed("PlayerData", PlayerType::CurrentLevel, *level, start,
            "is not a level (1.." + std::to_string(levelCount) + ")");
    *level = start;
    // A small level belongs to its level, so it is replaced even when it is in range itself. The
    // check below still runs on the new value.
    const int startSmall = Packaged(packaged, PlayerType::CurrentSmallLevel);
    if (*small != startSmall) Changed("PlayerData", PlayerType::CurrentSmallLevel, *small, startSmall, "goes with it");
    *small = startSmall;
  }
  const int smallCount = SmallLevelTable::kSmallLevelsPerLevel;
  if (*small < 1 || *small > smallCount) {
    // The nearest valid small level is taken: with 10 per level, 14 becomes 10 and 0 becomes 1.
    const int clamped = std::clamp(*small, 1, std::max(1, smallCount));
    Changed("PlayerData", PlayerType::CurrentSmallLevel, *small, clamped,
            "is not a small level of level " + std::to_string(*level) + " (1.." + std::to_string(smallCount) + ")");
    *small = clamped;
  }
}

// With 3 rows, the saved entries 0 (used), 2 (unused), 5 (used) and -1 become 0 (used), 1
// (unused), 2 (unused), 5 (used).
bool CheckSDKData(std::vector<SDKData>& saved, size_t codeCount) {
  std::vector<SDKData> out;
  std::vector<bool> seen(codeCount, false);
  std::vector<bool> state(codeCount, false);
  // Codes redeemed beyond the rows (a row dropped from the table) stay
  // redeemed, so that the code is not free again when the row comes back.
  std::map<int, bool> beyond;
  bool changed = false;
  for (const auto& d : saved) {
    // The sign is tested first because the cast would turn a negative id into a huge index. Of
    // repeated ids the first one kept counts.
    const bool repeat = d.SDKID >= 0 && (static_cast<size_t>(d.SDKID) < codeCount ? seen[d.SDKID] : beyond.count(d.SDKID) > 0);
    if (d.SDKID < 0 || repeat) {
      engine::Log::Warning("save file SDKData: dropped the entry of SDKID " + std::to_string(d.SDKID) +
                           " (no such code, or a repeat)");
      changed = true;
      continue;
    }
    if (static_cast<size_t>(d.SDKID) >= codeCount) {
      // An unused flag beyond the rows says no more than a missing one, so it is left out.
      if (d.SDKState) beyond[d.SDKID] = true;
      else changed = true;
      continue;
    }
    seen[d.SDKID] = true;
    state[d.SDKID] = d.SDKState;
  }
  for (size_t i = 0; i < codeCount; ++i) {
    out.push_back({static_cast<int>(i), state[i]});
    // The size test comes first, since the saved list may be shorter than the table.
    if (i >= saved.size() || saved[i].SDKID != static_cast<int>(i)) changed = true;
  }
  for (const auto& [id, used] : beyond) out.push_back({id, used});
  // The sizes must be compared before the move below empties the new list into the old.
  changed = changed || saved.size() != out.size();
  saved = std::move(out);
  return changed;
}

}  // namespace stowlark
