#pragma once
// The one way for a test to start the real game as a returning player: the
// tutorial (shown to everyone on a fresh data folder) would otherwise cover
// the screens the test taps. ScriptRun, the end-to-end play session and the
// window session use it by default; a tutorial test opts in to a new player
// instead (Player::New).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace testsupport {

// Who starts the game: a returning player (the default of the test
// support) or a new one, who gets the tutorial.
enum class Player { Returning, New };

// Marks the player of `dataDir` as no longer new, unless its preferences
// already say either way (a restart keeps what the game stored). Other keys
// a test wrote stay; an unreadable file is left as it is.
inline void SeedReturningPlayer(const std::filesystem::path& dataDir) {
  const auto path = dataDir / "prefs.json";
  nlohmann::json prefs = nlohmann::json::object();
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    std::ifstream in(path);
    prefs = nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
    if (!prefs.is_object() || prefs.contains("IsNewPlayer")) return;
  }
  std::filesystem::create_directories(dataDir, ec);
  prefs["IsNewPlayer"] = 0;
  std::ofstream(path) << prefs.dump() << "\n";
}

}  // namespace testsupport
