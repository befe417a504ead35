// The heaviest frame of the play screen: twelve boxes of ten tiles being
// shuffled while a burst of coins flies, updated and drawn by the software
// renderer at 720 × 1560. A shuffle and a burst start every 36 frames (the
// flights last about 0.6 s), so every frame of the run has tiles and coins
// in the air. Reported: the median frame cost and its ratio to a frame that
// only clears and presents, both measured in the same run.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/app/HeadlessHost.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioService.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/render/PixelOps.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Node.h"
#include "play/StoragePanel.h"
#include "play/UIViewSystem.h"
#include "play/commands/BackPropClickCommand.h"
#include "play/commands/ResetPropClickCommand.h"
#include "puzzle/PuzzleSystems.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Milliseconds of a frame that only clears and presents.
double FloorFrameMs() {
  engine::SurfacePtr surface = engine::PixelOps::NewSurface(720, 1560);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  std::vector<double> ms;
  for (int i = 0; i < 200; ++i) {
    const auto t0 = Clock::now();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  SDL_DestroyRenderer(renderer);
  return Median(ms);
}

// The play screen on a board of twelve open boxes, each full of one kind.
struct ShuffleWorld {
  fs::path data = fs::temp_directory_path() / ("stowlark-play-bench-" + std::to_string(::getpid()));
  engine::HeadlessHost host{720, 1560};
  stowlark::StoragePanel* panel = nullptr;
  bool shuffled = false;

  ShuffleWorld() {
    engine::Log::SetEcho(false);
    fs::create_directories(data);
    engine::Paths::SetDataDir(data);
    engine::Paths::SetAssetsDir(fs::read_symlink("/proc/self/exe").parent_path() / "assets");
    engine::Preferences::Reload();
    engine::Resources::Clear();
    engine::Random::Seed(5);
    stowlark::InstallPuzzleSystems();
    stowlark::UIViewSystem::Install();
    auto& model = stowlark::Stowlark::Interface().GetSystem<stowlark::StoragePlaySystem>();
    stowlark::Stowlark::Interface()
        .GetSystem<stowlark::PlayerDataSystem>()
        .Price(stowlark::PlayerType::RefreshProp)
        .SetValue(1000000);
    // Each shuffle is undone by the next action: a shuffle of a sorted
    // board changes nothing and is refused.
    stowlark::Stowlark::Interface()
        .GetSystem<stowlark::PlayerDataSystem>()
        .Price(stowlark::PlayerType::BackProp)
        .SetValue(1000000);
    while (model.TidyBox.size() < 12) model.TidyBox.push_back(std::make_shared<stowlark::StorageBoxBindableProperty>());
    const auto& kinds = model.CurrentStorageItemConfigs;
    for (size_t b = 0; b < 12; ++b) {
      auto& box = *model.TidyBox[b];
      box.BoxState.SetValue(stowlark::BoxState::Unlocked);
      box.Items().clear();
      // Mixed kinds, so every shuffle moves most tiles.
      for (size_t k = 0; k < 10; ++k) box.Items().push_back(kinds[(b + k) % std::min<size_t>(kinds.size(), 3)].TileCopy());
    }
    model.IsNewLevel.SetValue(false);
    panel = stowlark::StoragePanel::Open();
    host.Advance(2.0);
  }
  ~ShuffleWorld() {
    engine::PanelService::Instance().Reset();
    engine::TweenManager::Instance().KillAll();
    engine::Scheduler::Instance().CancelAll();
    engine::Node::FlushDestroyQueue();
    engine::AudioService::Instance().Reset();
    std::error_code ec;
    fs::remove_all(data, ec);
  }
  void StartShuffleAndBurst() {
    // A shuffle, then its undo: every tile flies each time.
    if (shuffled) stowlark::Stowlark::Interface().SendCommand(stowlark::BackPropClickCommand(panel->Board()));
    else stowlark::Stowlark::Interface().SendCommand(stowlark::ResetPropClickCommand(panel->Board(), panel->Props()));
    shuffled = !shuffled;
    stowlark::UIViewSystem::Instance().CurrencyPlayAnimation(panel->DoneButton(), *panel->Root().Find("**/btnPause"),
                                                             stowlark::CurrencyType::Coin);
    engine::AudioService::Instance().TakePlayedSounds();
  }
};

void BM_PlayScreenShuffleWithCoinBurst(benchmark::State& state) {
  const double floorMs = FloorFrameMs();
  ShuffleWorld world;
  std::vector<double> frames;
  int frame = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    if (frame++ % 36 == 0) world.StartShuffleAndBurst();
    world.host.Step();
    world.host.Render();
    frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  const double median = Median(frames);
  state.counters["median_frame_ms"] = median;
  state.counters["floor_ms"] = floorMs;
  state.counters["ratio_to_floor"] = floorMs > 0 ? median / floorMs : 0;
  state.counters["tiles"] = 120;
}
BENCHMARK(BM_PlayScreenShuffleWithCoinBurst)->Unit(benchmark::kMillisecond)->Iterations(360);

}  // namespace
