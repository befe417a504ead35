#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>

#include "core/PlayerRecords.h"
#include "core/StorageRecords.h"
#include "core/StorageSystem.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "support/TempDataDir.h"

namespace {
std::vector<stowlark::PlayerData> Record(int value) {
  // A payload of a few blocks, so that a torn write would be visible.
  return {{3, std::string(200, 'c'), value}, {4, "level", value}};
}
}  // namespace

// A child process rewrites the save in a loop and is killed at random
// moments; every surviving file must load and hold one written value.
TEST(KillDuringSave, SurvivingFileAlwaysHoldsAWrittenValue) {
  testsupport::TempDataDir dir;
  engine::Log::SetEcho(false);
  stowlark::StorageSystem storage;
  ASSERT_TRUE(storage.SavePlayerData("PlayerData", Record(0)));

  std::mt19937 rng(12345);
  int last = 0;
  constexpr int kKills = 220;
  for (int kill = 0; kill < kKills; ++kill) {
    const int start = last + 1;
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int v = start;; ++v) storage.SavePlayerData("PlayerData", Record(v));
    }
    usleep(std::uniform_int_distribution<int>(0, 4000)(rng));
    ::kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto loaded = storage.LoadPlayerData<std::vector<stowlark::PlayerData>>("PlayerData");
    ASSERT_TRUE(loaded.has_value()) << "kill " << kill;
    ASSERT_EQ(loaded->size(), 2u);
    const int value = (*loaded)[0].PlayerPrice;
    ASSERT_EQ((*loaded)[1].PlayerPrice, value);
    ASSERT_TRUE(value == last || value >= start) << "kill " << kill << ": " << value;
    last = value;
  }
  EXPECT_GT(last, 0) << "the child never completed a save";
  int temps = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.Path())) {
    EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos);
    temps += e.path().filename().string().find(".tmp") != std::string::npos;
  }
  // The next start clears the temporaries the killed writers left.
  const int removed = engine::FileSystem::RemoveStaleTemporaries(dir.Path());
  EXPECT_EQ(removed, temps);
  std::printf("last value %d, temporary files left by kills: %d\n", last, temps);
  engine::Log::SetEcho(true);
}
