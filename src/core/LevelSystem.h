#pragma once
#include <string>
#include <map>
#include <memory>
#include <vector>

#include "core/IStorage.h"
#include "core/LevelRecords.h"
#include "core/PlayerDataSystem.h"

namespace stowlark {

// The level table and, per level, whether it has been cleared; marks the
// level just left as cleared when the current level changes.
class LevelSystem : public engine::System {
 public:
  void OnInit() override;

  // Number of levels N.
  int LevelCount() const { return static_cast<int>(LevelConfig.size()); }
  // The one name of a small level on every screen, "2-7"; screens with room
  // put the level's name in front ("小满 2-7").
  static std::string SmallLevelName(int level, int small) {
    return std::to_string(level) + "-" + std::to_string(small);
  }
  // The last level id (the table's last entry).
  int LastLevelID() const { return LevelConfig.empty() ? 0 : LevelConfig.rbegin()->first; }

  std::map<int, stowlark::LevelConfig> LevelConfig;
  std::map<int, std::unique_ptr<stowlark::LevelDataBindable>> LevelDataBindable;
  std::vector<stowlark::LevelData> LevelData;

  void Save();

 private:
  void Load();
  void OnCurrentLevelChanged(int level);

  PlayerDataSystem* m_PlayerDataSystem = nullptr;
  IStorage* _storage = nullptr;
  engine::UnregisterList registrations_;
};

}  // namespace stowlark
