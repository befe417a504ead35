#pragma once
// The one way for a test to start the real game as a returning player: the
// tutorial (shown to everyone on a fresh data folder) would otherwise cover
// the screens the test taps. ScriptRun and the end-to-end play session use
// it by default; a tutorial test opts in to a new player instead.
#include <filesystem>
#include <fstream>

namespace testsupport {

// Who starts the game: a returning player (the default of the test
// support) or a new one, who gets the tutorial.
enum class Player { Returning, New };

// Marks the player of `dataDir` as no longer new, unless the folder already
// holds preferences (a restart keeps what the game stored).
inline void SeedReturningPlayer(const std::filesystem::path& dataDir) {
  const auto prefs = dataDir / "prefs.json";
  std::error_code ec;
  if (std::filesystem::exists(prefs, ec)) return;
  std::filesystem::create_directories(dataDir, ec);
  std::ofstream(prefs) << "{\"IsNewPlayer\": 0}\n";
}

}  // namespace testsupport
