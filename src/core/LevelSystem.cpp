/*
 * Joins the packaged level table with the saved flags into one observable per level, keyed by ID.
 * A change of the player's current level marks the level before it as cleared and saves. The
 * observables hold the live flags, and Save rebuilds the LevelData records from them.
 */
#include "core/LevelSystem.h"
#include "core/StorageRecords.h"

#include <map>

namespace stowlark {

void LevelSystem::OnInit() {
  _storage = &GetUtility<IStorage>();
  m_PlayerDataSystem = &GetSystem<PlayerDataSystem>();
  // Loads before registering, so the handler finds its levels.
  Load();
  registrations_.Add(m_PlayerDataSystem->Price(PlayerType::CurrentLevel).Register([this](const int& level) {
    OnCurrentLevelChanged(level);
  }));
}

void LevelSystem::Load() {
  auto configs = _storage->LoadTable<std::vector<stowlark::LevelConfig>>("LevelConfig");
  if (configs.empty()) throw TableError("packaged table \"LevelConfig\" has no levels");
  for (size_t i = 0; i < configs.size(); ++i)
    if (configs[i].LevelID != static_cast<int>(i) + 1)
      throw TableError("packaged table \"LevelConfig\": level ids must run 1..N without gaps (row " +
                       std::to_string(i) + " has " + std::to_string(configs[i].LevelID) + ")");

  LevelData = _storage->LoadPlayerData<std::vector<stowlark::LevelData>>("LevelData")
                  .value_or(std::vector<stowlark::LevelData>{});
  LevelConfig.clear();
  LevelDataBindable.clear();
  // By ID, not by place: a lost record must not shift the others.
  std::map<int, bool> locked;
  // When an ID occurs twice, emplace keeps the first record.
  for (const auto& r : LevelData) locked.emplace(r.LevelID, r.LevelLocked);
  for (size_t i = 0; i < configs.size(); ++i) {
    LevelConfig[configs[i].LevelID] = configs[i];
    if (i >= LevelData.size()) LevelData.push_back({configs[i].LevelID, false});
    const auto it = locked.find(configs[i].LevelID);
    auto b = std::make_unique<stowlark::LevelDataBindable>();
    b->LevelLocked.SetValueWithoutEvent(it != locked.end() && it->second);
    b->LevelConfig = configs[i];
    LevelDataBindable[configs[i].LevelID] = std::move(b);
  }
}

// Marks just one level: a jump from 2 to 5 clears 4 and leaves 2 and 3 alone. With N levels,
// moving to N+1 clears the last one.
void LevelSystem::OnCurrentLevelChanged(int level) {
  if (level == 1) return;
  auto it = LevelDataBindable.find(level - 1);
  if (it == LevelDataBindable.end()) return;
  it->second->LevelLocked.SetValue(true);
  Save();
}

void LevelSystem::Save() {
  LevelData.clear();
  for (auto& [id, entry] : LevelDataBindable) LevelData.push_back({entry->LevelConfig.LevelID, entry->LevelLocked.Value()});
  _storage->SavePlayerData("LevelData", LevelData);
}

}  // namespace stowlark
