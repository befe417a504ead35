#pragma once
// Runs the game binary headless on a script and collects what it printed,
// its exit status and the JSON files its `dump` commands wrote.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport {

struct ScriptResult {
  int exitCode = -1;
  std::string out, err;
};

class ScriptRun {
 public:
  // A fresh folder holding the data folder and the script's output files.
  ScriptRun() {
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

  // Runs the script (its text) with the given seed and extra arguments.
  ScriptResult Run(const std::string& script, int seed = 1, std::vector<std::string> extra = {}) {
    const auto scriptPath = dir_ / "script.txt";
    std::ofstream(scriptPath) << script;
    std::vector<std::string> args = {STOWLARK_BINARY, "--headless", "--script", scriptPath.string(),
                                     "--data-dir", DataDir().string(), "--seed", std::to_string(seed)};
    args.insert(args.end(), extra.begin(), extra.end());
    return Exec(args);
  }

  nlohmann::json ReadJson(const std::string& name) const {
    std::ifstream in(dir_ / name);
    return nlohmann::json::parse(in, nullptr, false);
  }

 private:
  ScriptResult Exec(const std::vector<std::string>& args) {
    const auto outPath = dir_ / "stdout.txt", errPath = dir_ / "stderr.txt";
    pid_t pid = fork();
    if (pid == 0) {
      int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(err, 2);
      int nul = ::open("/dev/null", O_RDONLY);
      ::dup2(nul, 0);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::setenv("SDL_VIDEODRIVER", "dummy", 1);
      ::execv(argv[0], argv.data());
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ScriptResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = Slurp(outPath);
    r.err = Slurp(errPath);
    return r;
  }

  static std::string Slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  std::filesystem::path dir_;
};

}  // namespace testsupport
