#include <benchmark/benchmark.h>

#include "engine/platform/Random.h"
#include "puzzle/BoardRecords.h"
#include "puzzle/Shuffle.h"

namespace {

// Nine open boxes of ten tiles of five kinds, one in eight face down, and a
// pay box that keeps its tiles.
stowlark::BoxList FullBoard() {
  engine::Random::Seed(7);
  stowlark::BoxList boxes;
  for (int b = 0; b < 10; ++b) {
    auto box = std::make_shared<stowlark::StorageBoxBindableProperty>();
    box->BoxState.SetValueWithoutEvent(b < 9 ? stowlark::BoxState::Unlocked : stowlark::BoxState::PayUnlocked);
    for (int k = 0; k < 10; ++k) {
      stowlark::StorageItemConfig tile;
      tile.ItemID = engine::Random::Range(1, 6);
      tile.ItemImgAddress = "item_L1_S1_" + std::to_string(tile.ItemID);
      tile.ItemState = engine::Random::Range(0, 8) == 0 ? stowlark::ItemState::Barrier : stowlark::ItemState::Normal;
      box->Items().push_back(tile);
    }
    boxes.push_back(box);
  }
  return boxes;
}

void BM_ShufflePlan(benchmark::State& state) {
  const auto board = FullBoard();
  for (auto _ : state) benchmark::DoNotOptimize(stowlark::Shuffle::Plan(board, 9));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShufflePlan);

// A whole shuffle of a fresh copy of the board (the copy is part of the cost).
void BM_ShuffleCopyPlanApply(benchmark::State& state) {
  const auto board = FullBoard();
  for (auto _ : state) {
    auto boxes = stowlark::CopyBoxes(board);
    stowlark::Shuffle::Apply(boxes, stowlark::Shuffle::Plan(boxes, 9));
    benchmark::DoNotOptimize(boxes);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShuffleCopyPlanApply);

}  // namespace
