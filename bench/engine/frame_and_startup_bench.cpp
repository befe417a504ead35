// Frame cost of the engine and start-up time of the game, each with its
// baseline measured in the same run:
//   frame:    update + layout + render of 500 image nodes, 200 of them
//             tweening, in the software renderer at 720 × 1560, against a
//             frame that only clears and presents;
//   start-up: process start to the first presented frame of the title
//             screen, headless (the driver presents it before reading the
//             script, here just "quit"), against a bare SDL program that
//             makes the same renderer and presents once.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/app/HeadlessHost.h"
#include "engine/app/Stage.h"
#include "engine/assets/Resources.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Paths.h"
#include "engine/render/PixelOps.h"
#include "engine/render/TreeRenderer.h"
#include "engine/app/Frame.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"

namespace fs = std::filesystem;

namespace {

fs::path BinDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

fs::path TempDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("stowlark-bench-" + std::to_string(::getpid()));
    fs::create_directories(d / "assets" / "sprites");
    fs::create_directories(d / "data");
    std::ofstream(d / "assets" / "sprites" / "card.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
           R"(<rect x="2" y="2" width="60" height="60" rx="12" fill="#f6d7a7" stroke="#c98f5a" stroke-width="3"/>)"
           R"(<circle cx="32" cy="32" r="14" fill="#7fb3d5"/></svg>)";
    std::ofstream(d / "assets" / "sprites.json") << R"({"sprites": {"card": {"file": "sprites/card.svg", "w": 64, "h": 64}}})";
    std::ofstream(d / "quit.txt") << "quit\n";
    return d;
  }();
  return dir;
}

// 500 cards on a grid; 100 bob up and down and 100 pulse, forever.
void BuildScene() {
  engine::Node& root = engine::PanelService::Instance().LayerNode(engine::Layer::Common);
  for (int i = 0; i < 500; ++i) {
    engine::Node* n = root.CreateChild("card" + std::to_string(i));
    n->anchorMin = n->anchorMax = {0, 0};
    n->anchoredPosition = {30.0f + float(i % 20) * 34.0f, 40.0f + float(i / 20) * 58.0f};
    n->sizeDelta = {64, 64};
    auto& image = n->AddComponent<engine::Image>();
    image.sprite = "card";
    if (i < 100) {
      engine::Tweens::AnchorPosY(*n, n->anchoredPosition.y + 40.0f, 0.8)->SetLoops(-1, engine::LoopType::Yoyo);
    } else if (i < 200) {
      engine::Tweens::Scale(*n, 1.2f, 0.5)->SetLoops(-1, engine::LoopType::Yoyo);
    }
  }
}

// The scene on a catalogue of its own; the packaged assets come back after,
// for the benchmarks that run next in the same process.
struct FrameWorld {
  engine::HeadlessHost host{720, 1560};
  std::filesystem::path packaged = engine::Paths::AssetsDir();
  FrameWorld() {
    engine::Paths::SetAssetsDir(TempDir() / "assets");
    engine::Resources::Clear();
    BuildScene();
  }
  ~FrameWorld() {
    engine::TweenManager::Instance().KillAll();
    engine::PanelService::Instance().Reset();
    engine::Paths::SetAssetsDir(packaged);
    engine::Resources::Clear();
  }
};

void BM_FrameOf500ImagesWith200Tweens(benchmark::State& state) {
  FrameWorld world;
  for (auto _ : state) {
    world.host.Step();
    world.host.Render();
  }
  state.counters["tweens"] = double(engine::TweenManager::Instance().ActiveCount());
}
BENCHMARK(BM_FrameOf500ImagesWith200Tweens)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);

void BM_FrameClearAndPresentOnly(benchmark::State& state) {
  engine::SurfacePtr surface = engine::PixelOps::NewSurface(720, 1560);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
  for (auto _ : state) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyRenderer(renderer);
}
BENCHMARK(BM_FrameClearAndPresentOnly)->Unit(benchmark::kMillisecond)->MinTime(0.5)->Repetitions(5);

int Spawn(const std::vector<std::string>& args) {
  pid_t pid = fork();
  if (pid == 0) {
    int nul = ::open("/dev/null", O_WRONLY);
    ::dup2(nul, 1);
    ::dup2(nul, 2);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ::execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_StartupToFirstTitleFrame(benchmark::State& state) {
  const std::string game = (BinDir() / "stowlark").string();
  const fs::path dir = TempDir();
  for (auto _ : state) {
    if (Spawn({game, "--headless", "--script", (dir / "quit.txt").string(), "--data-dir", (dir / "data").string()}) !=
        0) {
      state.SkipWithError("the game did not start");
      break;
    }
  }
}
BENCHMARK(BM_StartupToFirstTitleFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5);

void BM_StartupBareSdlProgram(benchmark::State& state) {
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  for (auto _ : state) Spawn({self, "--bare-sdl"});
}
BENCHMARK(BM_StartupBareSdlProgram)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0)->Repetitions(5);

// What a program without the game does to show one frame the same way.
int BareSdl() {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1560, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return 0;
}

// Keeps each benchmark's median so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ms;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred && r.aggregate_name == "median") ms[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--bare-sdl") return BareSdl();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&](const char* a, const char* b) {
    auto ia = reporter.ms.find(a), ib = reporter.ms.find(b);
    if (ia == reporter.ms.end() || ib == reporter.ms.end() || ib->second <= 0) return;
    std::printf("median %s / median %s = %.2f\n", a, b, ia->second / ib->second);
  };
  ratio("BM_FrameOf500ImagesWith200Tweens", "BM_FrameClearAndPresentOnly");
  ratio("BM_StartupToFirstTitleFrame", "BM_StartupBareSdlProgram");
  benchmark::Shutdown();
  fs::remove_all(TempDir());
  return 0;
}
