#pragma once
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace stowlark {

class StoragePlaySystem;

// The game's systems started headless for the bot, with a throw-away save
// folder, and the choice of the small level to play.
class BotSession {
 public:
  // assetsDir: another packaged-assets folder (a table being tuned).
  explicit BotSession(const std::optional<std::filesystem::path>& assetsDir = std::nullopt);
  ~BotSession();
  BotSession(const BotSession&) = delete;
  BotSession& operator=(const BotSession&) = delete;

  // Every (level, small level) of the table, in table order.
  std::vector<std::pair<int, int>> SmallLevels() const;
  // Makes (level, small level) the current one; false when the table has no such row.
  bool Select(int level, int smallLevel);

  StoragePlaySystem& Model();

 private:
  std::filesystem::path dataDir_;
};

}  // namespace stowlark
