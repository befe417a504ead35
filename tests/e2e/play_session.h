#pragma once
// The game binary driven line by line through its script driver on
// standard input ("--script -"), so a test can read the state and choose
// its next tap, as a player would.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace playe2e {

using Json = nlohmann::json;

class PlaySession {
 public:
  explicit PlaySession(int seed = 3) {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("stowlark-play-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "data");
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      int err = ::open((dir_ / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(err, 2);
      ::close(in[1]);
      ::close(out[0]);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::setenv("SDL_VIDEODRIVER", "dummy", 1);
      const std::string data = (dir_ / "data").string(), seedText = std::to_string(seed);
      ::execl(STOWLARK_BINARY, STOWLARK_BINARY, "--headless", "--script", "-", "--data-dir", data.c_str(), "--seed",
              seedText.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    to_ = ::fdopen(in[1], "w");
    from_ = ::fdopen(out[0], "r");
  }
  ~PlaySession() {
    if (to_) {
      std::fputs("quit\n", to_);
      std::fclose(to_);
    }
    if (from_) std::fclose(from_);
    if (pid_ > 0) {
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  bool Started() const { return to_ && from_; }
  const std::filesystem::path& Dir() const { return dir_; }

  // One script line; `dump -` and `nodes PATH -` answer with one JSON line.
  void Send(const std::string& line) {
    std::fputs((line + "\n").c_str(), to_);
    std::fflush(to_);
  }
  Json Dump() {
    Send("dump -");
    return ReadJson();
  }
  Json Nodes(const std::string& path) {
    Send("nodes " + path + " -");
    return ReadJson();
  }
  // The first node of a `nodes` answer (the subtree's root).
  Json Node(const std::string& path) {
    Json all = Nodes(path);
    return all.is_array() && !all.empty() ? all[0] : Json();
  }

  // From the title screen to a board with its opening tiles in place.
  Json OpenPlayScreen() {
    Send("wait 1");
    Send("tap **/btnStartPanelStart");
    Send("wait 1");
    Send("tap **/btnStart");
    Send("wait 1.5");
    return Dump();
  }

 private:
  Json ReadJson() {
    std::string line;
    char buf[65536];
    while (std::fgets(buf, sizeof buf, from_)) {
      line += buf;
      if (!line.empty() && line.back() == '\n') break;
    }
    return Json::parse(line, nullptr, false);
  }

  std::filesystem::path dir_;
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

// Tile kinds of box `b` of a dump, bottom first.
inline std::vector<int> Kinds(const Json& dump, int b) {
  std::vector<int> out;
  for (const auto& item : dump["board"]["boxes"][b]["items"]) out.push_back(item["id"].get<int>());
  return out;
}
inline std::string State(const Json& dump, int b) { return dump["board"]["boxes"][b]["state"].get<std::string>(); }
inline int BoxCount(const Json& dump) { return static_cast<int>(dump["board"]["boxes"].size()); }
inline std::vector<std::string> Sounds(const Json& dump) { return dump["sounds"].get<std::vector<std::string>>(); }
inline bool Played(const Json& dump, const std::string& sound) {
  for (const auto& s : dump["sounds"])
    if (s == sound) return true;
  return false;
}
// Shown tiles in box b's container, as `nodes` reports them.
inline int ShownTiles(PlaySession& s, int b) {
  const Json nodes = s.Nodes("**/storageItemsGenerator/items" + std::to_string(b));
  const std::string prefix = nodes.empty() ? "" : nodes[0]["path"].get<std::string>() + "/";
  int n = 0;
  for (const auto& node : nodes) {
    const std::string path = node["path"];
    if (path.rfind(prefix, 0) == 0 && path.find('/', prefix.size()) == std::string::npos && node["active"] == true) ++n;
  }
  return n;
}

}  // namespace playe2e
