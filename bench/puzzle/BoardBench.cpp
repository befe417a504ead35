// Model throughput on a full board: a move, a generation, a Done press and
// an undo, each with the save the rule makes. Arg 1 writes the save file
// durably as the game does; arg 0 fails the write at its open (the board is
// still serialised and encrypted) to show the model's own cost.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>

#include "core/Stowlark.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "puzzle/BackPropUndo.h"
#include "puzzle/BoardMove.h"
#include "puzzle/DoneFlow.h"
#include "puzzle/Generation.h"
#include "puzzle/LevelUpWatcher.h"
#include "puzzle/PuzzleSystems.h"
#include "puzzle/StoragePlaySystem.h"

namespace {

using stowlark::StoragePlaySystem;

// Sizes the level row in Model() and the loops that index TidyBox, so the board must have at least
// this many boxes.
constexpr int kBoxes = 10;

std::filesystem::path BenchDir() {
  auto dir = std::filesystem::temp_directory_path() / ("stowlark-puzzle-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "assets" / "tables");
  std::filesystem::create_directories(dir / "save");
  return dir;
}

// Ten open boxes on a chain of twelve kinds, from the packaged tables.
StoragePlaySystem& Model() {
  // Built once and shared by the benchmarks below, so each of them fills the board itself rather
  // than relying on what the previous one left.
  static StoragePlaySystem* model = [] {
    engine::Log::SetEcho(false);
    engine::Random::Seed(7);
    const auto dir = BenchDir();
    // AssetsDir() must still name the packaged folder here, so the copy comes before SetAssetsDir
    // below redirects it.
    for (auto& e : std::filesystem::directory_iterator(engine::Paths::AssetsDir() / "tables"))
      std::filesystem::copy_file(e.path(), dir / "assets" / "tables" / e.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    stowlark::Json row = {{"LevelId", 1},        {"SmallLevelId", 1},     {"ItemImgAddress", "item"},
                          {"ItemNumber", 12},    {"ItemMaxAddress", "m"}, {"BoxNumber", kBoxes},
                          {"PayBoxNumber", 0},   {"UnLockBoxNumber", kBoxes}, {"CurrentMaxNumber", 4},
                          {"Target1", 0},        {"Target2", 0},          {"Target3", 0},
                          {"Target4", 0},        {"TargetFinish", 12},    {"AwardProb", 1},
                          {"SpecialEffects", ""}};
    // Replaces the level table just copied with this single row. It has to follow the copy, which
    // would otherwise overwrite it.
    engine::FileSystem::WriteFileAtomic(dir / "assets" / "tables" / "StorageItemLevelConfig.json",
                                        stowlark::Json::array({row}).dump());
    engine::Paths::SetAssetsDir(dir / "assets");
    engine::Paths::SetDataDir(dir / "save");
    engine::Preferences::Reload();
    stowlark::InstallPuzzleSystems();
    return &stowlark::Stowlark::Interface().GetSystem<StoragePlaySystem>();
  }();
  return *model;
}

// GetCurrentIDIndex turns the kind into a position in the config list, and at() throws if that
// position is out of range. TileCopy gives the box a tile of its own.
stowlark::StorageItemConfig Tile(StoragePlaySystem& m, int kind) {
  return m.CurrentStorageItemConfigs.at(m.GetCurrentIDIndex(kind)).TileCopy();
}

// Every box full of mixed kinds except the last two, which trade a run of one kind.
void FullBoard(StoragePlaySystem& m) {
  for (int i = 0; i < kBoxes; ++i) {
    auto& items = m.TidyBox[i]->Items();
    items.clear();
    // Box 0 gets 1, 2, 3, 4, 1, 2 and so on, and box 1 starts at 2. Neighbouring tiles in a box
    // therefore always differ, and no run is longer than one.
    for (int k = 0; k < 10; ++k) items.push_back(Tile(m, 1 + (i + k) % 4));
  }
  auto& a = m.TidyBox[kBoxes - 2]->Items();
  auto& b = m.TidyBox[kBoxes - 1]->Items();
  // Moving the run back and forth carries seven tiles each way.
  a.assign(1, Tile(m, 1));
  // With ten places in a box, the first move fits only four of the six tiles, leaving 3 and 10.
  // From then on seven places are free on the receiving side each time.
  a.insert(a.end(), 6, Tile(m, 2));
  b.assign(6, Tile(m, 2));
}

// The hook is global and stays set until replaced, so the benchmarks clear it when they finish.
// Call this after Model(), whose first call writes the level table through FileSystem and would
// meet the fault too.
void DiskMode(benchmark::State& state) {
  if (state.range(0) == 0) {
    engine::FileSystem::SetFaultHook([](engine::FileSystem::Step s) { return s == engine::FileSystem::Step::Open ? 5 : 0; });
  } else {
    engine::FileSystem::SetFaultHook(nullptr);
  }
}

void BM_Move(benchmark::State& state) {
  auto& m = Model();
  DiskMode(state);
  FullBoard(m);
  int from = kBoxes - 2;
  int to = kBoxes - 1;
  for (auto _ : state) {
    // A move takes two taps, first the source box and then the target. Swapping the two afterwards
    // makes the next iteration carry the run back, so the board never runs out of moves.
    stowlark::BoardMove::Tap(m, from);
    auto r = stowlark::BoardMove::Tap(m, to);
    benchmark::DoNotOptimize(r);
    std::swap(from, to);
    // Keeps the undo history from growing with the iteration count; the occasional clear falls
    // inside the timed part.
    if (m.TidyBoxStep.Value()->size() > 1000) m.TidyBoxStep.MutableValue()->clear();
  }
  engine::FileSystem::SetFaultHook(nullptr);
}
BENCHMARK(BM_Move)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Generation(benchmark::State& state) {
  auto& m = Model();
  DiskMode(state);
  stowlark::Generation gen;
  gen.isOpenPanel = true;  // every press records its undo step
  for (auto _ : state) {
    state.PauseTiming();
    FullBoard(m);
    // Cuts each box to its first four tiles, leaving six of ten places free for the generation.
    // This is repeated untimed because each press adds tiles.
    for (int i = 0; i < kBoxes; ++i) m.TidyBox[i]->Items().resize(4);
    m.TidyBoxStep.MutableValue()->clear();
    state.ResumeTiming();
    auto r = gen.SpawnedItem(m);
    benchmark::DoNotOptimize(r);
  }
  engine::FileSystem::SetFaultHook(nullptr);
}
BENCHMARK(BM_Generation)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DonePress(benchmark::State& state) {
  auto& m = Model();
  DiskMode(state);
  stowlark::LevelUpWatcher watcher(m);
  stowlark::DoneFlow done;
  double now = 1;
  for (auto _ : state) {
    state.PauseTiming();
    FullBoard(m);
    for (int i = 0; i < 3; ++i) {
      m.TidyBox[i]->Items().assign(10, Tile(m, 3));
      // Items() was changed in place, so observers are notified by hand.
      m.TidyBox[i]->StorageItems.Notify();
    }
    m.TidyBoxStep.MutableValue()->clear();
    state.ResumeTiming();
    // The time passed in moves on by 10 per press (11, 21, 31), so no two presses share a moment.
    auto r = done.Press(m, now += 10);
    benchmark::DoNotOptimize(r);
  }
  engine::FileSystem::SetFaultHook(nullptr);
}
BENCHMARK(BM_DonePress)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// An undo saves nothing: one figure.
void BM_UndoMove(benchmark::State& state) {
  auto& m = Model();
  FullBoard(m);
  // This hook fails every step, not just the open, so the saves made by the untimed taps stay off
  // the disk. It is set after Model() has written its table.
  engine::FileSystem::SetFaultHook([](engine::FileSystem::Step) { return 5; });
  // The board is filled only once, because each timed undo takes back the move made by the paused
  // taps.
  for (auto _ : state) {
    state.PauseTiming();
    stowlark::BoardMove::Tap(m, kBoxes - 2);
    stowlark::BoardMove::Tap(m, kBoxes - 1);
    state.ResumeTiming();
    auto r = stowlark::BackPropUndo::Undo(m);
    benchmark::DoNotOptimize(r);
  }
  engine::FileSystem::SetFaultHook(nullptr);
}
BENCHMARK(BM_UndoMove)->Unit(benchmark::kMicrosecond);

void BM_UndoCompound(benchmark::State& state) {
  auto& m = Model();
  stowlark::LevelUpWatcher watcher(m);
  stowlark::DoneFlow done;
  engine::FileSystem::SetFaultHook([](engine::FileSystem::Step) { return 5; });
  for (auto _ : state) {
    state.PauseTiming();
    FullBoard(m);
    for (int i = 0; i < 3; ++i) {
      m.TidyBox[i]->Items().assign(10, Tile(m, 3));
      m.TidyBox[i]->StorageItems.Notify();
    }
    // The Done press is untimed setup; only undoing its whole effect is measured. The board is
    // rebuilt before each press, so every iteration undoes the same kind of step.
    done.Press(m, 1);
    state.ResumeTiming();
    auto r = stowlark::BackPropUndo::Undo(m);
    benchmark::DoNotOptimize(r);
  }
  engine::FileSystem::SetFaultHook(nullptr);
}
BENCHMARK(BM_UndoCompound)->Unit(benchmark::kMicrosecond);

// Recording an undo step: a copy of every box and tile.
void BM_SaveStep(benchmark::State& state) {
  auto& m = Model();
  FullBoard(m);
  for (auto _ : state) {
    m.SaveStep();
    if (m.TidyBoxStep.Value()->size() > 1000) m.TidyBoxStep.MutableValue()->clear();
  }
}
BENCHMARK(BM_SaveStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
