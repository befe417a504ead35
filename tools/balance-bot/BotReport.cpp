/*
 * Condenses the bot's finished games of one small level into a win rate and medians, then renders
 * the collected rows as text or JSON. Summarise makes one row per call; both formatters keep the
 * rows in the order given.
 */
#include "BotReport.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/JsonRecord.h"

namespace stowlark {
namespace {

double Median(std::vector<int> values) {
  // No games leaves nothing to index, so the median is 0.
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  // An even count averages the middle pair: 3, 5, 8, 10 gives 6.5, the 2.0 keeping the half.
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

}  // namespace

SmallLevelStats Summarise(int level, int smallLevel, const std::vector<BotGameResult>& games) {
  SmallLevelStats s;
  s.level = level;
  s.smallLevel = smallLevel;
  s.games = static_cast<int>(games.size());
  std::vector<int> generations, moves, cats;
  // Wins are totalled first because the next loop skips lost games only if some game was won.
  for (const auto& g : games) s.wins += g.won ? 1 : 0;
  for (const auto& g : games) {
    if (s.wins > 0 && !g.won) continue;
    generations.push_back(g.generations);
    moves.push_back(g.moves);
    cats.push_back(g.catRuns);
  }
  // The cast prevents integer division: 150 wins of 200 give 0.75, not 0.
  s.winRate = s.games ? static_cast<double>(s.wins) / s.games : 0;
  s.medianGenerations = Median(generations);
  s.medianMoves = Median(moves);
  s.medianCatRuns = Median(cats);
  return s;
}

std::string FormatTable(const std::vector<SmallLevelStats>& stats) {
  std::string out = "level small  games  win%  med.gen  med.moves  med.cat\n";
  char line[128];
  for (const auto& s : stats) {
    // Widths are minimums, and snprintf cuts a longer row to fit the buffer.
    std::snprintf(line, sizeof line, "%5d %5d %6d %5.1f %8.1f %10.1f %8.1f\n", s.level, s.smallLevel, s.games,
                  100 * s.winRate, s.medianGenerations, s.medianMoves, s.medianCatRuns);
    out += line;
  }
  return out;
}

std::string FormatJson(const std::vector<SmallLevelStats>& stats) {
  // Starting as an array makes empty stats print [] instead of null.
  Json all = Json::array();
  for (const auto& s : stats)
    all.push_back({{"level", s.level},
                   {"smallLevel", s.smallLevel},
                   {"games", s.games},
                   {"wins", s.wins},
                   {"winRate", s.winRate},
                   {"medianGenerations", s.medianGenerations},
                   {"medianMoves", s.medianMoves},
                   {"medianCatRuns", s.medianCatRuns}});
  return all.dump(1) + "\n";
}

}  // namespace stowlark
