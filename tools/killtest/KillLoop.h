#pragma once
// Kills the game with SIGKILL at random moments of a scripted session
// (moves, generations, packing, props) and restarts it on the same data
// folder: it must start, set no save aside as corrupt and restore a legal
// board. Shared by the reliability test (100 kills) and tools/killtest.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "BoardCheck.h"
#include "support/ReturningPlayer.h"

namespace killtest {

struct KillReport {
  int rounds = 0;
  int kills = 0;     // sessions the kill hit while they ran
  int survived = 0;  // kills after which the game restarted with a legal board
  int endedEarly = 0;  // sessions that stopped before the kill (status 3: a step found no node)
  std::vector<std::string> failures;
};

class KillLoop {
 public:
  KillLoop(std::string binary, std::filesystem::path dir, unsigned seed)
      : binary_(std::move(binary)), dir_(std::move(dir)), rng_(seed) {
    std::filesystem::create_directories(dir_ / "data");
    testsupport::SeedReturningPlayer(dir_ / "data");
  }

  // Runs rounds until `kills` sessions were killed mid-run.
  KillReport Run(int kills) {
    KillReport report;
    while (report.kills < kills && report.rounds < kills * 3) Round(report);
    return report;
  }

  // The longest a session runs before its kill; it shrinks when sessions
  // end before their kill (a fast machine plays the script quickly).
  int maxKillDelayMs = 1500;

  // Sessions that play through small levels instead of random taps: each
  // round starts one Done press from the goal (SeedWinnableBoard), presses
  // Done and the win panel's "next"; each restart then also checks for
  // mixed states: a board of another small level than the saved position,
  // won small levels lost, a win without its coins or paid twice.
  bool throughLevels = false;
  // Small levels won across all rounds (for the report).
  int wins = 0;

 private:
  void Round(KillReport& report) {
    ++report.rounds;
    const auto script = dir_ / "session.txt";
    std::ofstream(script) << SessionScript();
    const int delayMs = std::uniform_int_distribution<int>(0, maxKillDelayMs)(rng_);
    const pid_t pid = Start({"--script", script.string()});
    ::usleep(delayMs * 1000);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (killed) {
      ++report.kills;
    } else {
      ++report.endedEarly;
      maxKillDelayMs = std::max(50, maxKillDelayMs * 3 / 4);
    }

    const std::string failure = Restart();
    if (failure.empty()) {
      if (killed) ++report.survived;
    } else {
      report.failures.push_back("round " + std::to_string(report.rounds) + " (killed after " +
                                std::to_string(delayMs) + " ms): " + failure);
    }
  }

  // From the title to the board, then random play: taps on the boxes, the
  // generator, Done, the undo and shuffle props, and the buttons that leave
  // a lost or won board (pause and restart among them; tapped where they
  // stand, so a tap while they are hidden lands on what lies beneath). No back key: twice on the main
  // menu it quits.
  std::string SessionScript() {
    if (targets_.empty()) Calibrate();
    std::ostringstream s;
    s << kOpening;
    if (throughLevels) {
      SeedWinnableBoard();
      const auto at = [&s](const Points& p) { s << "tapat " << p[0].first << " " << p[0].second << "\n"; };
      for (int i = 0; i < 50; ++i) {
        at(done_);
        s << "wait 0.8\n";
        at(next_);
        s << "wait 0.6\n";
      }
      return s.str();
    }
    std::uniform_int_distribution<int> pick(0, 99), frames(1, 20);
    for (int i = 0; i < 20000; ++i) {
      const int p = pick(rng_);
      const auto& list = p < 55 ? boxes_ : p < 75 ? generator_ : p < 85 ? done_ : p < 90 ? props_ : recovery_;
      const auto& [x, y] = list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(rng_)];
      s << "tapat " << x << " " << y << "\nframes " << frames(rng_) << "\n";
    }
    return s.str();
  }

  // Where the play screen's buttons stand, from one `nodes` of it.
  void Calibrate() {
    const auto script = dir_ / "calibrate.txt", nodes = dir_ / "nodes.json";
    std::ofstream(script) << kOpening << "nodes **/StoragePanel " << nodes.string() << "\nquit\n";
    int status = 0;
    ::waitpid(Start({"--script", script.string()}), &status, 0);
    std::ifstream in(nodes);
    for (const auto& node : nlohmann::json::parse(in, nullptr, false)) {
      const std::string path = node.value("path", "");
      const std::string name = path.substr(path.rfind('/') + 1);
      const auto& r = node["rect"];
      const std::pair<float, float> centre{r.value("x", 0.f) + r.value("w", 0.f) / 2, r.value("y", 0.f) + r.value("h", 0.f) / 2};
      if (name == "btnNextStage") next_.push_back(centre);
      if (name.rfind("storageBox", 0) == 0 && name != "storageBoxGenerator") boxes_.push_back(centre);
      else if (name == "btnLaundryBag") generator_.push_back(centre);
      else if (name == "btnStorageBag") done_.push_back(centre);
      else if (name == "backProp" || name == "resetProp") props_.push_back(centre);
      else if (name == "btnGameOverReset" || name == "btnNextStage" || name == "btnReset" || name == "btnPause" ||
               name == "restGameButton" || name == "continueGameButton")
        recovery_.push_back(centre);
      else continue;
      targets_.push_back(centre);
    }
    for (auto* list : {&boxes_, &generator_, &done_, &props_, &recovery_, &next_})
      if (list->empty()) list->push_back({360, 780});  // a layout without it: the middle of the screen
  }

  static constexpr const char* kOpening = "wait 1\ntap **/btnStartPanelStart\nwait 1\ntap **/btnStart\nwait 1\n";

  // Starts the game on the folder and dumps its first frame; empty when
  // it came up with a legal board and nothing set aside.
  std::string Restart() {
    const auto script = dir_ / "check.txt", dump = dir_ / "dump.json";
    std::filesystem::remove(dump);
    std::ofstream(script) << "frames 1\ndump " << dump.string() << "\nquit\n";
    const pid_t pid = Start({"--script", script.string()});
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return "restart failed (status " + std::to_string(status) + "): " + Tail(dir_ / "stderr.txt");
    for (auto& e : std::filesystem::directory_iterator(dir_ / "data"))
      if (e.path().filename().string().find(".corrupt-") != std::string::npos)
        return "save set aside: " + e.path().filename().string();
    std::ifstream in(dump);
    const auto state = nlohmann::json::parse(in, nullptr, false);
    const std::string board = CheckBoard(state);
    if (!board.empty() || !throughLevels) return board;
    return CheckLedger(state, Tail(dir_ / "stderr.txt", 1 << 20));
  }

  pid_t Start(std::vector<std::string> extra) {
    std::vector<std::string> args = {binary_, "--headless", "--data-dir", (dir_ / "data").string(), "--seed",
                                     std::to_string(std::uniform_int_distribution<int>(1, 1 << 20)(rng_))};
    args.insert(args.end(), extra.begin(), extra.end());
    const std::string out = (dir_ / "stdout.txt").string(), err = (dir_ / "stderr.txt").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int nul = ::open("/dev/null", O_RDONLY);
      ::dup2(o, 1);
      ::dup2(e, 2);
      ::dup2(nul, 0);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::setenv("SDL_VIDEODRIVER", "dummy", 1);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      _exit(127);
    }
    return pid;
  }

  static std::string Tail(const std::filesystem::path& p, size_t most = 400) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string all = ss.str();
    return all.size() > most ? all.substr(all.size() - most) : all;
  }

  std::string binary_;
  std::filesystem::path dir_;
  std::mt19937 rng_;
  using Points = std::vector<std::pair<float, float>>;
  Points targets_, boxes_, generator_, done_, props_, recovery_, next_;
  // The last restart's won small levels and coins (-1: none yet).
  int lastWon_ = -1, lastCoins_ = 0;

 public:

 private:
  // Before a round through the levels: the saved board of the saved
  // position becomes one Done press from its goal (ten tiles of the kind
  // before the finish in the first box), so that the round wins, pays and
  // moves on while the kill may strike.
  void SeedWinnableBoard() {
    std::ifstream tableIn(std::filesystem::path(binary_).parent_path() / "assets" / "tables" /
                          "StorageItemLevelConfig.json");
    const auto table = nlohmann::json::parse(tableIn, nullptr, false);
    if (!table.is_array()) return;
    int level = 1, small = 1;
    if (std::ifstream in(dir_ / "dump.json"); in) {
      const auto last = nlohmann::json::parse(in, nullptr, false);
      if (last.is_object() && last.contains("player")) {
        level = last["player"].value("CurrentLevel", 1);
        small = last["player"].value("CurrentSmallLevel", 1);
        // A board at its goal is a paid win: the play screen moves it on.
        const auto& board = last["board"];
        if (!board["targets"].empty() && board.value("progress", 0) >= board["targets"].back().get<int>()) return;
      }
    }
    int first = 1, previousLevel = 0;
    for (const auto& row : table) {
      const int rowLevel = row.value("LevelId", 0), number = row.value("ItemNumber", 1);
      if (rowLevel != previousLevel) first = 1;
      previousLevel = rowLevel;
      if (rowLevel == level && row.value("SmallLevelId", 0) == small) {
        const int id = row.value("TargetFinish", 2) - 1, k = id - first + 1;
        const std::string sprite = k == number ? row.value("ItemMaxAddress", "")
                                               : row.value("ItemImgAddress", "") + std::to_string(k);
        nlohmann::json tiles = nlohmann::json::array();
        for (int t = 0; t < 10; ++t)
          tiles.push_back({{"LevelID", level}, {"SmallLevelId", 0}, {"ItemID", id}, {"ItemImgAddress", sprite}, {"ItemState", 0}});
        nlohmann::json board = nlohmann::json::array({{{"StorageItems", tiles}, {"BoxState", 2}}});
        for (int b = 1; b < row.value("BoxNumber", 1) + row.value("PayBoxNumber", 0); ++b)
          board.push_back({{"StorageItems", nlohmann::json::array()},
                           {"BoxState", b < row.value("UnLockBoxNumber", 1) ? 2 : b < row.value("BoxNumber", 1) ? 0 : 3}});
        std::ofstream(dir_ / "data" / "TidyBox.json", std::ios::trunc) << board.dump();
        return;
      }
      first += number;
    }
  }

  // Mixed states of a restart's dump and log (see throughLevels): empty
  // when none. Wins only add coins (80 to 300 and the combo and streak
  // bonuses each; the level-up play spends nothing), so the coins must
  // rise with the small levels won, by a win's reward for each.
  std::string CheckLedger(const nlohmann::json& state, const std::string& log) {
    if (log.find("is not a board of the current small level") != std::string::npos)
      return "mixed state: the saved board is not one of the saved small level";
    const auto& player = state["player"];
    const auto& board = state["board"];
    int won = (player.value("CurrentLevel", 1) - 1) * 10 + player.value("CurrentSmallLevel", 1) - 1;
    // A board at its goal is a win whose reward is paid, not yet moved on.
    if (!board["targets"].empty() && board.value("progress", 0) >= board["targets"].back().get<int>()) ++won;
    const int coins = player.value("Coin", 0);
    std::string failure;
    if (lastWon_ >= 0) {
      const int dw = won - lastWon_, dc = coins - lastCoins_;
      if (dw < 0) failure = "mixed state: " + std::to_string(-dw) + " won small levels lost";
      else if (dc < 80 * dw) failure = "mixed state: " + std::to_string(dw) + " wins but only " + std::to_string(dc) + " coins";
      else if (dc > 400 * dw) failure = "mixed state: " + std::to_string(dw) + " wins but " + std::to_string(dc) + " coins";
      wins += std::max(dw, 0);
    }
    lastWon_ = won;
    lastCoins_ = coins;
    return failure;
  }
};

}  // namespace killtest
