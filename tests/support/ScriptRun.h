#pragma once
// Runs the game binary headless on a script and collects what it printed,
// its exit status and the JSON files its `dump` commands wrote. The player
// is a returning one (no tutorial) unless the run asks for a new player; the
// game speaks Chinese (the texts as written) unless the run names another
// language, or none (the kept choice, else the system's).
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ProcessRun.h"
#include "support/ReturningPlayer.h"

namespace testsupport {

class ScriptRun {
 public:
  // A fresh folder holding the data folder and the script's output files.
  explicit ScriptRun(Player player = Player::Returning) : player_(player) {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("stowlark-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "data");
  }
  ~ScriptRun() {
    std::error_code ec;
    if (!getenv("STOWLARK_KEEP_E2E")) std::filesystem::remove_all(dir_, ec);
  }

  const std::filesystem::path& Dir() const { return dir_; }
  std::filesystem::path DataDir() const { return dir_ / "data"; }
  // A path in the run's folder, for `dump`, `nodes` and `shot` lines.
  std::string File(const std::string& name) const { return (dir_ / name).string(); }

  // The --lang of every run; empty: none.
  std::string language = "zh";

  // Runs the script (its text) with the given seed and extra arguments.
  ScriptResult Run(const std::string& script, int seed = 1, std::vector<std::string> extra = {}) {
    if (player_ == Player::Returning) SeedReturningPlayer(DataDir());
    const auto scriptPath = dir_ / "script.txt";
    std::ofstream(scriptPath) << script;
    std::vector<std::string> args = {STOWLARK_BINARY, "--headless", "--script", scriptPath.string(),
                                     "--data-dir", DataDir().string(), "--seed", std::to_string(seed)};
    if (!language.empty() && std::find(extra.begin(), extra.end(), "--lang") == extra.end())
      args.insert(args.end(), {"--lang", language});
    args.insert(args.end(), extra.begin(), extra.end());
    return RunProcess(args, dir_);
  }

  nlohmann::json ReadJson(const std::string& name) const {
    std::ifstream in(dir_ / name);
    return nlohmann::json::parse(in, nullptr, false);
  }

 private:
  std::filesystem::path dir_;
  Player player_;
};

}  // namespace testsupport
