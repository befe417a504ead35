// balance-bot: plays the small levels of the packaged table headless with a
// plain greedy strategy over many seeds and reports, per small level, the
// win rate and the median generator presses and moves.
//
//   balance-bot [--seeds N] [--json] [--level L | --level L-S]... [--assets DIR]
//               [--gate RATE] [--trace] [--json-file PATH]
//   balance-bot --tutorial [--seeds N] [--assets DIR]
//
// --gate RATE: exit status 1 when a small level is won in less than RATE
// (0..1) of the games. --trace: the boards of each small level's first game
// on standard error. --json-file PATH: the JSON written there as well.
// --tutorial: the tutorial's own play over small levels 1-1 to 1-3 on every
// seed; exit status 1 when a seed cannot reach a step (step 5 must see two
// boxes ready, step 7 three).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "BotGame.h"
#include "BotReport.h"
#include "BotSession.h"
#include "BotTutorial.h"

namespace {

struct Options {
  int seeds = 200;
  bool json = false;
  std::vector<std::pair<int, int>> filters;  // (level, small level or 0 for all)
  std::optional<std::string> assets;
  std::optional<double> gate;
  bool trace = false;  // the first seed's boards on standard error
  bool tutorial = false;
  std::optional<std::string> jsonFile;  // the JSON also written there
};

int Usage(const std::string& why) {
  std::cerr << "balance-bot: " << why << "\n"
            << "usage: balance-bot [--seeds N] [--json] [--level L | --level L-S]... [--assets DIR] [--gate RATE]"
               " [--trace] [--json-file PATH]\n"
               "       balance-bot --tutorial [--seeds N] [--assets DIR]\n";
  return 2;
}

bool ParseInt(const std::string& s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0' || v < 0 || v > 1000000) return false;
  out = static_cast<int>(v);
  return true;
}

std::optional<Options> Parse(int argc, char** argv, std::string& error) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    if (a == "--json") {
      o.json = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--tutorial") {
      o.tutorial = true;
    } else if (a == "--seeds") {
      auto v = value();
      if (!v || !ParseInt(*v, o.seeds) || o.seeds < 1) return error = "--seeds needs a positive number", std::nullopt;
    } else if (a == "--level") {
      auto v = value();
      int level = 0, small = 0;
      const auto dash = v ? v->find('-') : std::string::npos;
      const bool ok = v && (dash == std::string::npos ? ParseInt(*v, level)
                                                      : ParseInt(v->substr(0, dash), level) &&
                                                            ParseInt(v->substr(dash + 1), small));
      if (!ok || level < 1) return error = "--level needs L or L-S", std::nullopt;
      o.filters.emplace_back(level, small);
    } else if (a == "--json-file") {
      auto v = value();
      if (!v) return error = "--json-file needs a path", std::nullopt;
      o.jsonFile = *v;
    } else if (a == "--assets") {
      auto v = value();
      if (!v) return error = "--assets needs a folder", std::nullopt;
      o.assets = *v;
    } else if (a == "--gate") {
      auto v = value();
      char* end = nullptr;
      const double rate = v ? std::strtod(v->c_str(), &end) : -1;
      if (!v || *end != '\0' || rate < 0 || rate > 1) return error = "--gate needs a rate in 0..1", std::nullopt;
      o.gate = rate;
    } else {
      return error = "unknown argument " + a, std::nullopt;
    }
  }
  return o;
}

bool Wanted(const Options& o, int level, int small) {
  if (o.filters.empty()) return true;
  for (auto [l, s] : o.filters)
    if (l == level && (s == 0 || s == small)) return true;
  return false;
}

// The tutorial's check: every seed reaches every step.
int RunTutorial(stowlark::BotSession& session, int seeds) {
  int step3 = 0, first = 0, two = 0, pressWon = 0, second = 0, three = 0, failed = 0;
  for (int seed = 1; seed <= seeds; ++seed) {
    const stowlark::TutorialRun run = stowlark::BotTutorial::Play(session, static_cast<uint64_t>(seed));
    step3 += run.reachedStep3;
    first += run.wonFirst;
    two += run.sawTwo;
    pressWon += run.stepFivePressWon;
    second += run.wonSecond;
    three += run.sawThree;
    if (!run.Ok()) {
      ++failed;
      std::cerr << "seed " << seed << ": " << run.failure << "\n";
    }
  }
  std::cout << "tutorial over " << seeds << " seeds: step 3 reached " << step3 << ", 1-1 won " << first
            << ", step 5 saw two ready " << two << " (its press alone won 1-2 " << pressWon << "), 1-2 won "
            << second << ", step 7 saw three ready " << three << ", failed " << failed << "\n";
  return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto options = Parse(argc, argv, error);
  if (!options) return Usage(error);
  try {
    stowlark::BotSession session(options->assets);
    if (options->tutorial) return RunTutorial(session, options->seeds);
    std::vector<stowlark::SmallLevelStats> stats;
    for (auto [level, small] : session.SmallLevels()) {
      if (!Wanted(*options, level, small) || !session.Select(level, small)) continue;
      std::vector<stowlark::BotGameResult> games;
      for (int seed = 1; seed <= options->seeds; ++seed)
        games.push_back(stowlark::BotGame::Play(session.Model(), static_cast<uint64_t>(seed),
                                                options->trace && seed == 1 ? &std::cerr : nullptr));
      stats.push_back(stowlark::Summarise(level, small, games));
      if (!options->json) std::cerr << "." << std::flush;
    }
    if (!options->json) std::cerr << "\n";
    std::cout << (options->json ? stowlark::FormatJson(stats) : stowlark::FormatTable(stats));
    if (options->jsonFile) {
      std::ofstream out(*options->jsonFile);
      out << stowlark::FormatJson(stats);
      if (!out) return Usage("cannot write " + *options->jsonFile);
    }
    if (stats.empty()) return Usage("no small level matches");
    if (options->gate) {
      int failing = 0;
      for (const auto& s : stats)
        if (s.winRate < *options->gate) {
          std::cerr << "below the gate: level " << s.level << "-" << s.smallLevel << " wins " << 100 * s.winRate
                    << "%\n";
          ++failing;
        }
      if (failing) return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << "balance-bot: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
