#pragma once
// The game binary in a real window on a virtual X display of its own
// (Xvfb), or headless, driven line by line on standard input, on a data
// folder that outlives the process (so a test can kill it and start again).
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ReturningPlayer.h"

namespace windowe2e {

using Json = nlohmann::json;

// An Xvfb server on a display number it picks itself; stopped (by its
// process id) when this goes.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) {
      why_ = "no pipe";
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      int nul = ::open("/dev/null", O_WRONLY);
      ::dup2(nul, 1);
      ::dup2(nul, 2);
      const std::string fd = std::to_string(fds[1]);
      ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
      _exit(127);
    }
    ::close(fds[1]);
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    ::close(fds[0]);
    if (number.empty()) {
      why_ = "Xvfb could not be started (scripts/setup.sh installs it)";
      Stop();
      return;
    }
    name_ = ":" + number;
  }
  ~VirtualDisplay() { Stop(); }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool Running() const { return !name_.empty(); }
  const std::string& Name() const { return name_; }
  const std::string& WhyNot() const { return why_; }

 private:
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

  pid_t pid_ = -1;
  std::string name_, why_;
};

// The game on `dataDir`: in a window on `display`, or headless when it is
// empty. Audio goes to SDL's dummy device, which plays in real time.
class GameProcess {
 public:
  // The player is a returning one: no tutorial covers the screens.
  // `ownRenderer`: the game picks its renderer itself, as when started by a
  // player.
  GameProcess(const std::filesystem::path& dataDir, const std::string& display, int seed = 3, bool ownRenderer = false) {
    testsupport::SeedReturningPlayer(dataDir);
    ::signal(SIGPIPE, SIG_IGN);  // a game that died fails the test, not the test binary
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      int err = ::open((dataDir.parent_path() / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      ::dup2(err, 2);
      ::close(in[1]);
      ::close(out[0]);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      std::vector<std::string> args = {STOWLARK_BINARY, "--script", "-", "--data-dir", dataDir.string(),
                                       "--seed", std::to_string(seed)};
      if (display.empty()) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        args.insert(args.begin() + 1, "--headless");
      } else {
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("DISPLAY", display.c_str(), 1);
        // No GPU on a virtual display: the same software renderer everywhere.
        if (ownRenderer) {
          ::unsetenv("SDL_RENDER_DRIVER");
        } else {
          ::setenv("SDL_RENDER_DRIVER", "software", 1);
        }
        // The X and D-Bus client libraries keep allocations to the end; memory
        // errors are still caught, and headless runs check the game for leaks.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
      }
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      _exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    to_ = ::fdopen(in[1], "w");
    from_ = ::fdopen(out[0], "r");
  }
  ~GameProcess() { Quit(); }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  void Send(const std::string& line) {
    std::fputs((line + "\n").c_str(), to_);
    std::fflush(to_);
  }
  // `dump -`: also tells that every line before it has been carried out.
  Json Dump() {
    Send("dump -");
    return ReadJson();
  }
  Json Nodes(const std::string& path) {
    Send("nodes " + path + " -");
    return ReadJson();
  }

  // Ends the script; the exit status (128 + signal when one ended it).
  int Quit() {
    if (to_) {
      std::fputs("quit\n", to_);
      std::fclose(to_);
      to_ = nullptr;
    }
    return Wait();
  }
  // SIGKILL, as a phone ends a game in the background.
  void Kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    if (to_) std::fclose(to_);
    to_ = nullptr;
    Wait();
  }

 private:
  int Wait() {
    if (from_) std::fclose(from_);
    from_ = nullptr;
    if (pid_ <= 0) return status_;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
  }
  Json ReadJson() {
    std::string line;
    char buf[65536];
    while (from_ && std::fgets(buf, sizeof buf, from_)) {
      line += buf;
      if (!line.empty() && line.back() == '\n') break;
    }
    return Json::parse(line, nullptr, false);
  }

  pid_t pid_ = -1;
  int status_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

}  // namespace windowe2e
