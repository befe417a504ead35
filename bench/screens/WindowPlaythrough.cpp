#include "WindowPlaythrough.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ChildProcess.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace screensbench {
namespace {

constexpr std::string_view kSlowest = "the slowest ";
// Actions the player may take to win the first small level.
constexpr int kMaxActions = 300;

bool IsOpen(const Json& box) { return box["state"] == "Unlocked" || box["state"] == "PayUnlocked"; }

// Like tiles face up on top of a box.
int TopRun(const Json& items) {
  int n = 0;
  for (size_t i = items.size(); i-- > 0 && items[i]["barrier"] != true && items[i]["id"] == items.back()["id"];) ++n;
  return n;
}

// A plain player's next taps on the board of `state`: pack what can be
// packed, open a waiting box, put the shorter run of a kind onto the longer,
// uncover a tile, else the generator.
std::vector<std::string> NextTaps(const Json& state) {
  const Json& boxes = state["board"]["boxes"];
  const auto box = [](size_t i) { return "tap **/storageBox" + std::to_string(i); };
  if (const int held = state["playScreen"]["selectedBox"]; held >= 0) return {box(size_t(held))};
  if (!state["board"]["canLevelUp"].empty()) return {"tap **/btnStorageBag"};
  for (size_t b = 0; b < boxes.size(); ++b)
    if (boxes[b]["state"] == "ToUnLocked") return {box(b)};
  int best = 0;
  std::vector<std::string> move{"tap **/btnLaundryBag"};
  for (size_t from = 0; from < boxes.size(); ++from) {
    const Json& src = boxes[from]["items"];
    if (!IsOpen(boxes[from]) || src.empty() || src.back()["barrier"] == true) continue;
    const int run = TopRun(src);
    for (size_t to = 0; to < boxes.size(); ++to) {
      const Json& dst = boxes[to]["items"];
      if (to == from || !IsOpen(boxes[to]) || dst.size() >= 10) continue;
      int score = 0;
      if (dst.empty()) {
        score = run == int(src.size()) ? 0 : run;
      } else if (dst.back()["barrier"] != true && dst.back()["id"] == src.back()["id"]) {
        const int onto = TopRun(dst);
        if (onto < run || (onto == run && to > from)) continue;
        score = 10 + std::min(run, 10 - int(dst.size())) + onto;
      }
      if (score > best) {
        best = score;
        move = {box(from), box(to)};
      }
    }
  }
  return move;
}

class Driver {
 public:
  Driver(ChildProcess& game, fs::path log) : game_(game), log_(std::move(log)) {}

  // Runs `lines`, then closes the phase `name` with the slowest frame
  // logged since the last one. False when the game stopped answering.
  void Send(const std::string& line) { game_.Send(line); }
  bool Phase(const std::string& name, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) game_.Send(line);
    return Close(name);
  }
  // The state after the lines sent so far (their frames count in the
  // phase being played).
  bool Dump(Json& state) {
    game_.Send("dump -");
    const auto line = game_.ReadLine();
    if (!line) return false;
    state = Json::parse(*line, nullptr, false);
    phaseWorst_ = std::max(phaseWorst_, TakeSlowest());
    return state.is_object();
  }
  bool Close(const std::string& name) {
    Json state;
    if (!Dump(state)) return false;
    result.worstCpuMs.emplace_back(name, phaseWorst_);
    phaseWorst_ = 0;
    return true;
  }
  Playthrough result;

 private:
  // The slowest frame of the log lines written since the last call (the
  // game logs each frame, so each line is one frame's).
  double TakeSlowest() {
    std::ifstream in(log_);
    in.seekg(std::streamoff(read_));
    double worst = 0;
    std::string line;
    while (std::getline(in, line)) {
      if (in.eof()) break;  // a line still being written
      read_ += line.size() + 1;
      if (const size_t at = line.find(kSlowest); at != std::string::npos && line.find("frames: ") != std::string::npos) {
        worst = std::max(worst, std::atof(line.c_str() + at + kSlowest.size()));
        ++result.frames;
      }
      if (const size_t at = line.find("renderer: "); at != std::string::npos && result.renderer.empty())
        result.renderer = line.substr(at + 10);
    }
    return worst;
  }

  ChildProcess& game_;
  fs::path log_;
  size_t read_ = 0;
  double phaseWorst_ = 0;
};

bool PlayToWin(Driver& d, std::string& error) {
  for (int action = 0; action < kMaxActions; ++action) {
    Json state;
    if (!d.Dump(state)) return error = "the game stopped while playing", false;
    if (state["levelEnd"]["winShown"] == true) return true;
    if (state["levelEnd"]["gameOverShown"] == true) return error = "the plain player lost the level", false;
    // A tap selects a box, the next moves its tiles; the generator and
    // packing animate longer.
    for (const std::string& tap : NextTaps(state)) {
      d.Send(tap);
      d.Send(tap.find("storageBox") != std::string::npos ? "wait 0.3" : "wait 0.8");
    }
  }
  error = "no win within " + std::to_string(kMaxActions) + " actions";
  return false;
}

}  // namespace

Playthrough RunWindowPlaythrough(const fs::path& game, int width, int height) {
  const fs::path dir = fs::temp_directory_path() / ("stowlark-window-playthrough-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "data");
  // A returning player: a new one would get the tutorial over the menu.
  std::ofstream(dir / "data" / "prefs.json") << R"({"IsNewPlayer":0})" << "\n";
  const fs::path log = dir / "game.log";
  ChildProcess child({game.string(), "--data-dir", (dir / "data").string(), "--seed", "3", "--script", "-", "--size",
                      std::to_string(width), std::to_string(height)},
                     {{"STOWLARK_FRAME_STATS", "0.000001"}, {"SDL_AUDIODRIVER", "dummy"}}, log);
  Driver d(child, log);
  Playthrough& r = d.result;
  const auto fail = [&](const std::string& why) {
    Playthrough failed = r;
    failed.error = why + ": " + child.ErrorLog().substr(0, 2000);
    child.Finish();
    fs::remove_all(dir);
    return failed;
  };
  if (!child.Started()) return fail("cannot start the game");
  bool ok = d.Phase("launch", {}) && d.Phase("title", {"wait 1"}) && d.Phase("tap start", {"tap **/btnStartPanelStart"}) &&
            d.Phase("main menu", {"wait 1"}) && d.Phase("tap play", {"tap **/btnStart"}) &&
            d.Phase("play screen", {"wait 1.5"});
  if (!ok) return fail("the game stopped before the play screen");
  std::string why;
  if (!PlayToWin(d, why)) return fail(why);
  ok = d.Close("moves, generator, packing") && d.Phase("win panel", {"wait 2"}) && d.Phase("tap back to menu", {"tap **/btnBackMain"}) &&
       d.Phase("main menu again", {"wait 2"}) && d.Phase("tap decoration", {"tap **/btnFitment"}) &&
       d.Phase("decoration", {"wait 1"}) &&
       d.Phase("tap set", {"tap **/buildingGenerator/buildingExample(Clone)[0]/FitmentBuilding01"}) &&
       d.Phase("set view", {"wait 1", "tap **/btnGeneratorBuilding", "wait 0.6"});
  if (!ok) return fail("the game stopped before the set view's drag");
  child.Send("nodes **/viewBuilding/buildingGenerator/FitmentBuilding01/piece1 -");
  const auto place = child.ReadLine();
  const Json nodes = place ? Json::parse(*place, nullptr, false) : Json();
  if (!nodes.is_array() || nodes.empty()) return fail("no place for the piece");
  const Json& rect = nodes[0]["rect"];
  std::ostringstream drag;
  drag << "drag **/imageGenerator/[0] " << rect["x"].get<double>() + rect["w"].get<double>() / 2 << " "
       << rect["y"].get<double>() + rect["h"].get<double>() / 2;
  ok = d.Phase("drag a piece", {drag.str(), "wait 0.5"}) &&
       d.Phase("back to menu", {"key back", "wait 0.5", "key back", "wait 1"}) &&
       d.Phase("tap shop", {"tap **/btnShop"}) && d.Phase("shop", {"wait 1", "key back"}) &&
       d.Phase("tap album", {"wait 0.5", "tap **/btnIllustrated"}) && d.Phase("album", {"wait 1", "key back"}) &&
       d.Phase("menu at the end", {"wait 1"});
  if (!ok) return fail("the game stopped before the end");
  child.Send("quit");
  const ChildProcess::End end = child.Finish();
  if (end.status != 0) return fail("the script failed (exit " + std::to_string(end.status) + ")");
  r.peakRssKb = end.peakRssKb;
  fs::remove_all(dir);
  return r;
}

long BareWindowPeakRssKb(const fs::path& program, int width, int height) {
  const fs::path log = fs::temp_directory_path() / ("stowlark-bare-window-" + std::to_string(::getpid()) + ".log");
  ChildProcess bare({program.string(), "--bare-window", std::to_string(width), std::to_string(height)}, {}, log);
  const ChildProcess::End end = bare.Finish();
  fs::remove(log);
  return end.status == 0 ? end.peakRssKb : 0;
}

}  // namespace screensbench
