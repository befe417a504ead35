#pragma once
#include <string>
#include <vector>

#include "BotGame.h"

namespace stowlark {

// The bot's figures for one small level over many seeds.
struct SmallLevelStats {
  int level = 0;
  int smallLevel = 0;
  int games = 0;
  int wins = 0;
  double winRate = 0;
  double medianGenerations = 0;  // over won games (all games when none was won)
  double medianMoves = 0;
  double medianCatRuns = 0;
};

// Sums up the games of one small level.
SmallLevelStats Summarise(int level, int smallLevel, const std::vector<BotGameResult>& games);

// A plain text table, one line per small level.
std::string FormatTable(const std::vector<SmallLevelStats>& stats);
// The same figures as a JSON array.
std::string FormatJson(const std::vector<SmallLevelStats>& stats);

}  // namespace stowlark
