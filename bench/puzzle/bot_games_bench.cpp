// Bot games per second on packaged small levels (the bot's own saves to a
// memory-backed folder included).
#ifdef STOWLARK_HAVE_BALANCE_BOT
#include <benchmark/benchmark.h>

#include "BotGame.h"
#include "BotSession.h"

namespace {

void BM_BotGame(benchmark::State& state) {
  stowlark::BotSession session;  // its own systems and save folder, whatever ran before
  if (!session.Select(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))) {
    state.SkipWithError("no such small level");
    return;
  }
  uint64_t seed = 1;
  int wins = 0;
  for (auto _ : state) wins += stowlark::BotGame::Play(session.Model(), seed++).won ? 1 : 0;
  state.SetItemsProcessed(state.iterations());
  state.counters["winRate"] = static_cast<double>(wins) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BotGame)->Args({1, 1})->Args({5, 5})->Args({10, 10})->Unit(benchmark::kMillisecond);

}  // namespace
#endif
