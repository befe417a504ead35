// The real game killed with SIGKILL at random moments of play, a hundred
// times, on one data folder: each restart comes up, sets no save aside and
// restores a legal board. tools/killtest runs the same loop longer.
#include <gtest/gtest.h>

#include <filesystem>

#include "killtest/KillLoop.h"

namespace reliability {
namespace {

TEST(KillDuringPlay, EveryRestartRestoresALegalBoard) {
  const auto dir = std::filesystem::temp_directory_path() / ("stowlark-kill-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  killtest::KillLoop loop(STOWLARK_BINARY, dir, 8);
  const killtest::KillReport report = loop.Run(100);
  std::printf("rounds %d, kills %d, survived %d\n", report.rounds, report.kills, report.survived);
  for (const auto& f : report.failures) ADD_FAILURE() << f;
  EXPECT_EQ(report.kills, 100);
  EXPECT_EQ(report.survived, report.kills);
  std::filesystem::remove_all(dir);
}

// Killed while winning, being paid and moving on to the next small level:
// no restart finds a mixed state (a board of another small level, a win
// without its coins or paid twice, a won level lost).
TEST(KillDuringPlay, KillsThroughLevelChangesLeaveNoMixedState) {
  const auto dir = std::filesystem::temp_directory_path() / ("stowlark-kill-levels-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  killtest::KillLoop loop(STOWLARK_BINARY, dir, 5);
  loop.throughLevels = true;
  const killtest::KillReport report = loop.Run(60);
  std::printf("rounds %d, kills %d, survived %d, small levels won %d\n", report.rounds, report.kills, report.survived,
              loop.wins);
  for (const auto& f : report.failures) ADD_FAILURE() << f;
  EXPECT_EQ(report.survived, report.kills);
  EXPECT_GT(loop.wins, 0) << "the rounds did not get through level changes";
  std::filesystem::remove_all(dir);
}

TEST(KillDuringPlay, BoardCheckRejectsIllegalBoards) {
  auto box = [](const char* state, int tiles) {
    nlohmann::json b = {{"state", state}, {"items", nlohmann::json::array()}};
    for (int i = 0; i < tiles; ++i) b["items"].push_back({{"id", 1}, {"barrier", false}});
    return b;
  };
  struct Case {
    const char* what;
    std::vector<nlohmann::json> boxes;
    bool legal;
  };
  const Case cases[] = {
      {"open, waiting, locked, pay", {box("Unlocked", 10), box("ToUnLocked", 0), box("Locked", 0), box("PayToUnLocked", 0)}, true},
      {"eleven tiles", {box("Unlocked", 11)}, false},
      {"a locked box with tiles", {box("Unlocked", 3), box("Locked", 1)}, false},
      {"open after locked", {box("Locked", 0), box("Unlocked", 2)}, false},
      {"normal after pay", {box("Unlocked", 2), box("PayUnlocked", 2), box("Locked", 0)}, false},
      {"unknown state", {box("Open", 0)}, false},
      {"no boxes", {}, false},
  };
  for (const auto& c : cases) {
    nlohmann::json dump = {{"board", {{"boxes", nlohmann::json::array()}}}};
    for (const auto& b : c.boxes) dump["board"]["boxes"].push_back(b);
    EXPECT_EQ(killtest::CheckBoard(dump).empty(), c.legal) << c.what << ": " << killtest::CheckBoard(dump);
  }
}

}  // namespace
}  // namespace reliability
