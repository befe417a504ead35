// killtest [KILLS] [SEED] [levels]: kills the game KILLS times (default
// 1000) at random moments of play and restarts it on the same data folder;
// prints the kills survived and every failure. With "levels" the sessions
// play through small levels and each restart is checked for mixed states. Exit status 1 on any failure.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "KillLoop.h"

int main(int argc, char** argv) {
  const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
  const auto dir = std::filesystem::temp_directory_path() / ("stowlark-killtest-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  killtest::KillLoop loop(STOWLARK_BINARY, dir, seed);
  loop.throughLevels = argc > 3 && std::string(argv[3]) == "levels";
  const killtest::KillReport report = loop.Run(kills);
  for (const auto& f : report.failures) std::printf("FAIL %s\n", f.c_str());
  std::printf("killtest: %d rounds, %d kills, %d survived, %zu failures, %d small levels won\n", report.rounds,
              report.kills, report.survived, report.failures.size(), loop.wins);
  std::filesystem::remove_all(dir);
  return report.failures.empty() && report.survived == report.kills ? 0 : 1;
}
