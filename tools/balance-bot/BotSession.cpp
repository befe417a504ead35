/*
 * Runs the game's systems on a scratch folder and lets the caller pick which small level is
 * current. The folder and preferences are set before the systems are installed, and the systems
 * are reset before the folder is deleted. The systems are reached through one process-wide object
 * and the folder is named by process id, so two sessions alive in one process would share both.
 */
#include "BotSession.h"

#include <unistd.h>

#include <string>

#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "puzzle/PuzzleSystems.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {
namespace {

// The board is saved after every action; a memory-backed folder keeps that cheap.
std::filesystem::path ScratchRoot() {
  std::error_code ec;
  // With an error code, a system without this folder simply gets the temporary directory instead
  // of an exception.
  if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

}  // namespace

BotSession::BotSession(const std::optional<std::filesystem::path>& assetsDir) {
  engine::Log::SetEcho(false);
  if (assetsDir) engine::Paths::SetAssetsDir(*assetsDir);
  dataDir_ = ScratchRoot() / ("stowlark-bot-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dataDir_);
  std::filesystem::create_directories(dataDir_);
  engine::Paths::SetDataDir(dataDir_);
  engine::Preferences::Reload();
  InstallPuzzleSystems();
  Stowlark::Interface();
}

BotSession::~BotSession() {
  Stowlark::ResetForTests();
  std::error_code ec;
  // The error code keeps a failed clean-up from throwing out of the destructor.
  std::filesystem::remove_all(dataDir_, ec);
}

StoragePlaySystem& BotSession::Model() { return Stowlark::Interface().GetSystem<StoragePlaySystem>(); }

std::vector<std::pair<int, int>> BotSession::SmallLevels() const {
  std::vector<std::pair<int, int>> out;
  for (const auto& row : Stowlark::Interface().GetSystem<StoragePlaySystem>().StorageItemLevelConfig)
    out.emplace_back(row.LevelId, row.SmallLevelId);
  return out;
}

bool BotSession::Select(int level, int smallLevel) {
  auto& players = Stowlark::Interface().GetSystem<PlayerDataSystem>();
  // Set silently: the progression rules (streaks, level change) are not played.
  players.Price(PlayerType::CurrentLevel).SetValueWithoutEvent(level);
  players.Price(PlayerType::CurrentSmallLevel).SetValueWithoutEvent(smallLevel);
  auto& model = Model();
  // Must follow both values above, since the lookup is for the current level and small level.
  model.InitCurrentItemLevelConfig();
  // The loaded row is compared with the request to detect a missing one. On false the two player
  // values are not put back here, so select again before playing.
  return model.CurrentItemLevelConfig.LevelId == level && model.CurrentItemLevelConfig.SmallLevelId == smallLevel;
}

}  // namespace stowlark
