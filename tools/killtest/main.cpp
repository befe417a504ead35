// killtest [KILLS] [SEED]: kills the game KILLS times (default 1000) at
// random moments of play and restarts it on the same data folder; prints
// the kills survived and every failure. Exit status 1 on any failure.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "KillLoop.h"

int main(int argc, char** argv) {
  const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
  const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : 1;
  const auto dir = std::filesystem::temp_directory_path() / ("stowlark-killtest-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  killtest::KillLoop loop(STOWLARK_BINARY, dir, seed);
  const killtest::KillReport report = loop.Run(kills);
  for (const auto& f : report.failures) std::printf("FAIL %s\n", f.c_str());
  std::printf("killtest: %d rounds, %d kills, %d survived, %zu failures\n", report.rounds, report.kills,
              report.survived, report.failures.size());
  std::filesystem::remove_all(dir);
  return report.failures.empty() && report.survived == report.kills ? 0 : 1;
}
