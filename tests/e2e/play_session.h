#pragma once
// The game binary driven line by line through its script driver on
// standard input ("--script -"), so a test can read the state and choose
// its next tap, as a player would.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ReturningPlayer.h"

namespace playe2e {

using Json = nlohmann::json;

// Edits the packaged tables of a private install: table name -> document.
using TableEdit = std::function<void(const std::string& table, Json& doc)>;

// A window size in pixels for the screenshots (--size); 0 × 0: the default.
struct WindowSize {
  int w = 0;
  int h = 0;
};

class PlaySession {
 public:
  // With `edit`, the game runs from a private copy whose tables (the
  // packaged designs and save defaults) the test has changed. The player
  // is a returning one (no tutorial covers the screens) unless asked; the
  // game speaks `language` (--lang; empty: the kept choice or the system's)
  // in a window of `size`.
  explicit PlaySession(int seed = 3, TableEdit edit = {}, testsupport::Player player = testsupport::Player::Returning,
                       std::string language = "zh", WindowSize size = {})
      : language_(std::move(language)), size_(size) {
    namespace fs = std::filesystem;
    static int counter = 0;
    dir_ = fs::temp_directory_path() / ("stowlark-play-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
    if (player == testsupport::Player::Returning) testsupport::SeedReturningPlayer(dir_ / "data");
    binary_ = STOWLARK_BINARY;
    if (edit) binary_ = Install(edit);
    seed_ = seed;
    Spawn();
  }
  ~PlaySession() {
    Stop();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  bool Started() const { return to_ && from_; }
  // Quits the game and starts it again on the same data folder (a restart
  // of the app).
  void Restart() {
    Stop();
    Spawn();
  }
  // Quits the game; its data folder stays until the session goes.
  void Quit() { Stop(); }
  // Ends the game as the system would (SIGKILL): no quit path runs.
  void Kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    if (to_) std::fclose(to_);  // no "quit": nobody reads it any more
    to_ = nullptr;
    Stop();
  }
  const std::filesystem::path& Dir() const { return dir_; }
  // The game's last complaint on its error stream (why it stopped).
  std::string LastError() const {
    std::ifstream err(dir_ / "stderr.txt");
    std::string line, last;
    while (std::getline(err, line))
      if (line.rfind("stowlark:", 0) == 0) last = line;
    return last;
  }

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
  void Spawn() {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      int err = ::open((dir_ / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      ::dup2(err, 2);
      ::close(in[1]);
      ::close(out[0]);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::setenv("SDL_VIDEODRIVER", "dummy", 1);
      const std::string data = (dir_ / "data").string(), seedText = std::to_string(seed_);
      std::vector<const char*> argv = {binary_.c_str(), "--headless", "--script", "-", "--data-dir", data.c_str(),
                                       "--seed", seedText.c_str()};
      if (!language_.empty()) argv.insert(argv.end(), {"--lang", language_.c_str()});
      const std::string w = std::to_string(size_.w), h = std::to_string(size_.h);
      if (size_.w > 0 && size_.h > 0) argv.insert(argv.end(), {"--size", w.c_str(), h.c_str()});
      argv.push_back(nullptr);
      ::execv(binary_.c_str(), const_cast<char* const*>(argv.data()));
      _exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    to_ = ::fdopen(in[1], "w");
    from_ = ::fdopen(out[0], "r");
  }
  void Stop() {
    if (to_) {
      std::fputs("quit\n", to_);
      std::fclose(to_);
      to_ = nullptr;
    }
    if (from_) std::fclose(from_);
    from_ = nullptr;
    if (pid_ > 0) {
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
  }

  // A copy of the binary beside its own assets: links to the packaged
  // ones, except the tables, which are copied and edited.
  std::string Install(const TableEdit& edit) {
    namespace fs = std::filesystem;
    const fs::path packaged = fs::path(STOWLARK_BINARY).parent_path() / "assets";
    const fs::path assets = dir_ / "bin" / "assets";
    fs::create_directories(assets / "tables");
    for (const auto& entry : fs::directory_iterator(packaged))
      if (entry.path().filename() != "tables") fs::create_symlink(entry.path(), assets / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(packaged / "tables")) {
      Json doc;
      std::ifstream(entry.path()) >> doc;
      edit(entry.path().stem().string(), doc);
      std::ofstream(assets / "tables" / entry.path().filename()) << doc.dump();
    }
    const fs::path binary = dir_ / "bin" / "stowlark";
    fs::copy_file(STOWLARK_BINARY, binary);
    fs::permissions(binary, fs::perms::owner_all);
    return binary.string();
  }

  Json ReadJson() {
    std::string line;
    char buf[65536];
    while (std::fgets(buf, sizeof buf, from_)) {
      line += buf;
      if (!line.empty() && line.back() == '\n') break;
    }
    return Json::parse(line, nullptr, false);
  }

  std::string language_;
  WindowSize size_;
  std::filesystem::path dir_;
  std::string binary_;
  int seed_ = 3;
  pid_t pid_ = -1;
  FILE* to_ = nullptr;
  FILE* from_ = nullptr;
};

// Sets a field of the first small level's row (table "StorageItemLevelConfig").
inline void EditFirstRow(const std::string& table, Json& doc, const std::string& field, const Json& value) {
  if (table == "StorageItemLevelConfig") doc[0][field] = value;
}
// Sets a player slot's default (table "PlayerData").
inline void EditSlot(const std::string& table, Json& doc, int type, int value) {
  if (table != "PlayerData") return;
  for (auto& slot : doc)
    if (slot["PlayerDataType"] == type) slot["PlayerPrice"] = value;
}

// Tile kinds of box `b` of a dump, bottom first.
inline std::vector<int> Kinds(const Json& dump, int b) {
  std::vector<int> out;
  for (const auto& item : dump["board"]["boxes"][b]["items"]) out.push_back(item["id"].get<int>());
  return out;
}
// Face-down flags of box `b`, bottom first.
inline std::vector<bool> FaceDown(const Json& dump, int b) {
  std::vector<bool> out;
  for (const auto& item : dump["board"]["boxes"][b]["items"]) out.push_back(item["barrier"].get<bool>());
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

// The play screen's own comparison of its tile views with the model
// (empty when every box shows its tiles; meaningful once flights landed).
inline std::string ViewMismatch(const Json& dump) {
  const Json& screen = dump["playScreen"];
  return screen.is_object() && screen.contains("viewMismatch") ? screen["viewMismatch"].get<std::string>() : "";
}

// Taps on a play session, keeping the latest dump. After every action
// followed by a wait of a second or more (every flight has landed), the
// screen's view check runs; what it found is kept in viewFaults.
class PlayDriver {
 public:
  explicit PlayDriver(PlaySession& s) : s_(s) {}
  Json board;
  std::vector<std::string> viewFaults;

  Json Tap(const std::string& path, double waitSec = 0.25) {
    s_.Send("tap " + path);
    s_.Send("wait " + std::to_string(waitSec));
    board = s_.Dump();
    if (waitSec >= 1.0 && !ViewMismatch(board).empty()) viewFaults.push_back(path + ": " + ViewMismatch(board));
    return board;
  }
  Json TapBox(int b, double waitSec = 0.25) { return Tap("**/storageBox" + std::to_string(b), waitSec); }
  Json Wait(double sec) {
    s_.Send("wait " + std::to_string(sec));
    board = s_.Dump();
    if (sec >= 1.0 && !ViewMismatch(board).empty()) viewFaults.push_back("wait: " + ViewMismatch(board));
    return board;
  }
  int Count(int b) const { return static_cast<int>(Kinds(board, b).size()); }
  int Top(int b) const { return Kinds(board, b).empty() ? 0 : Kinds(board, b).back(); }
  std::vector<int> OpenBoxes() const {
    std::vector<int> out;
    for (int b = 0; b < BoxCount(board); ++b)
      if (State(board, b) == "Unlocked") out.push_back(b);
    return out;
  }
  // Moves like tiles onto box t until it holds ten, pressing the generator
  // when no open box outside `keep` has a matching top. False when it
  // could not.
  bool FillToTen(int t, const std::vector<int>& keep = {}) {
    for (int guard = 0; guard < 40 && Count(t) < 10; ++guard) {
      int donor = -1;
      for (int b : OpenBoxes()) {
        if (b == t || std::find(keep.begin(), keep.end(), b) != keep.end() || Count(b) == 0) continue;
        if (FaceDown(board, b).back()) continue;
        if (Count(t) == 0 || Top(b) == Top(t)) {
          donor = b;
          break;
        }
      }
      if (donor < 0) {
        Tap("**/btnLaundryBag", 1.0);
        continue;
      }
      TapBox(donor);
      TapBox(t, 1.0);
    }
    return Count(t) == 10;
  }
  // Box index of the first box in state `state`, -1 when none.
  int FirstIn(const std::string& state) const {
    for (int b = 0; b < BoxCount(board); ++b)
      if (State(board, b) == state) return b;
    return -1;
  }

 private:
  PlaySession& s_;
};

}  // namespace playe2e
