// The figures of the game's speed, each with its floor measured in the same
// run, printed together at the end:
//   busy play frame   the play screen (over the title and the main menu, as
//                     it is played) while tiles shuffle and coins fly, against
//                     the same picture blitted pre-scaled by bare SDL calls;
//   main menu frame   the same, for the main menu over the title (and the
//                     recording alone, as an idle window does it 60 times
//                     a second);
//   session           the slowest frame of title → menu → play → win → menu
//                     → decoration → set view with a drag → shop → album →
//                     menu with every texture cache empty at the start, frames
//                     paced at 60 per second as in a window, in CPU time of
//                     the main thread (and wall time beside it); per phase also
//                     the pictures rasterised while drawing (not made ahead);
//   screens at rest   each screen in a real window with nothing touched
//                     (a child process running the game's own frame loop):
//                     CPU as a share of a core, and presents a second
//                     against the display's rate;
//   window play-through  the session's walk with real moves in the game's
//                     own window, a fresh game process driven through its
//                     script driver, at 405 × 877, 720 × 1560 and 1440 × 3120:
//                     the slowest frame's main-thread CPU per phase, and the
//                     process's peak RSS against a bare SDL window's of the
//                     same size;
//   win commit frame  the fsyncs the main thread made in the frame that
//                     commits a win (its saves belong on the writer thread);
//   first present     process start to the first frame presented in a window
//                     on the display the benchmark runs on (xvfb-run gives
//                     one), against a bare SDL program that opens a window
//                     the same way and presents once;
//   package           the size of the .tar.gz the `package` target made, if
//                     it was made.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "BlitFloor.h"
#include "GameWorld.h"
#include "RestingScreens.h"
#include "WindowPlaythrough.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/app/Stage.h"
#include "engine/ui/Node.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/PixelOps.h"
#include "engine/render/TreeRenderer.h"
#include "play/StoragePanel.h"
#include "play/WinPanel.h"
#include "play/UIViewSystem.h"
#include "play/commands/BackPropClickCommand.h"
#include "play/commands/ResetPropClickCommand.h"
#include "puzzle/StoragePlaySystem.h"

namespace fs = std::filesystem;
using screensbench::BlitFloor;
using screensbench::GameWorld;

namespace {

constexpr const char* kFirstPresentLine = "first frame presented";

// The session's phases in their order, for the summary.
constexpr const char* kSessionPhases[] = {
    "title",      "tap start",       "main menu", "tap play",      "play screen",       "win panel",
    "tap back to menu", "main menu again", "tap decoration", "decoration", "tap set",  "set view",
    "drag a piece",     "back to menu",    "tap shop",       "shop",       "tap album", "album",
    "menu at the end"};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Frame and floor medians of a screen, and their ratio.
void Report(benchmark::State& state, const std::vector<double>& frames, GameWorld& world) {
  BlitFloor floor(world.Host());
  std::vector<double> floorMs;
  for (int i = 0; i < 200; ++i) floorMs.push_back(floor.Frame());
  const double frame = Median(frames), bare = Median(floorMs);
  state.counters["frame_ms"] = frame;
  // Frames that repeat the last picture redraw nothing: the mean and the
  // slow tenth tell the frames that do draw from the median.
  double sum = 0;
  for (double f : frames) sum += f;
  std::vector<double> sorted = frames;
  std::sort(sorted.begin(), sorted.end());
  state.counters["mean_ms"] = frames.empty() ? 0 : sum / double(frames.size());
  state.counters["p90_ms"] = sorted.empty() ? 0 : sorted[sorted.size() * 9 / 10];
  state.counters["floor_ms"] = bare;
  state.counters["ratio"] = bare > 0 ? frame / bare : 0;
  state.counters["blits"] = double(floor.Blits());
  const auto& stats = world.Host().Renderer().LastStats();
  state.counters["recorded"] = double(stats.recorded);
  state.counters["drawn"] = double(stats.drawn);
}

// At 720 × 1560 and in the default window's 405 × 877.
void BM_BusyPlayFrame(benchmark::State& state) {
  GameWorld world(int(state.range(0)), int(state.range(1)));
  world.OpenPlayScreen();
  auto* panel = engine::PanelService::Instance().Get<stowlark::StoragePanel>();
  stowlark::Stowlark::Interface()
      .GetSystem<stowlark::PlayerDataSystem>()
      .Price(stowlark::PlayerType::RefreshProp)
      .SetValue(1000000);
  // Each shuffle is undone by the next action: a shuffle of a sorted board
  // changes nothing and is refused.
  stowlark::Stowlark::Interface()
      .GetSystem<stowlark::PlayerDataSystem>()
      .Price(stowlark::PlayerType::BackProp)
      .SetValue(1000000);
  std::vector<double> frames;
  int frame = 0;
  for (auto _ : state) {
    // A shuffle and a coin burst every 36 frames: tiles and coins always fly.
    if (frame++ % 36 == 0) {
      // A shuffle, then its undo: every tile flies each time.
      if (frame / 36 % 2 == 1) stowlark::Stowlark::Interface().SendCommand(stowlark::BackPropClickCommand(panel->Board()));
      else stowlark::Stowlark::Interface().SendCommand(stowlark::ResetPropClickCommand(panel->Board(), panel->Props()));
      stowlark::UIViewSystem::Instance().CurrencyPlayAnimation(panel->DoneButton(),
                                                               *panel->Root().Find("**/btnPause"), stowlark::CurrencyType::Coin);
    }
    frames.push_back(world.Frame());
  }
  Report(state, frames, world);
}
BENCHMARK(BM_BusyPlayFrame)->Args({720, 1560})->Args({405, 877})->Unit(benchmark::kMillisecond)->Iterations(360);

void BM_MainMenuFrame(benchmark::State& state) {
  GameWorld world;
  world.Frames(1.0);
  world.Tap("**/btnStartPanelStart");
  world.Frames(1.0);
  std::vector<double> frames;
  for (auto _ : state) frames.push_back(world.Frame());
  Report(state, frames, world);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(360);

// What a window spends on each idle frame of the main menu besides the step:
// recording its draw list and ending the frame (a frame is drawn only when
// that list changed, about 8 times a second for the idle loops, but
// recorded 60 times).
void BM_MainMenuIdleRecord(benchmark::State& state) {
  GameWorld world;
  world.Frames(1.0);
  world.Tap("**/btnStartPanelStart");
  world.Frames(1.0);
  engine::SurfacePtr target = engine::PixelOps::NewSurface(720, 1560);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target.get());
  {
    engine::TreeRenderer tree(renderer);
    tree.SetBackgroundRaster(true);
    tree.Record(engine::Stage::Root(), engine::Stage::View());
    tree.FinishPrepared();
    for (auto _ : state) {
      benchmark::DoNotOptimize(tree.Record(engine::Stage::Root(), engine::Stage::View()));
      tree.EndFrame();
    }
    state.counters["commands"] = double(tree.Recorded().Commands().size());
  }
  SDL_DestroyRenderer(renderer);
}
BENCHMARK(BM_MainMenuIdleRecord)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(5);

// The session in this process: its counters, and the label naming the
// slowest phase.
std::map<std::string, double> Session(std::string& label) {
  std::map<std::string, double> counters;
  GameWorld world;
  // Frames come at the window's pace: the textures made ahead are made in
  // the time between them.
  world.SetPaced(true);
  struct Phase {
    std::string name;
    double worstMs;
    double worstCpuMs;  // the main thread's CPU time, the figure the budget holds
    size_t rasterised;  // pictures made while drawing, not ahead
  };
  std::vector<Phase> phases;
  auto phase = [&](const char* name, auto&& run) {
    const size_t before = world.Host().Renderer().RasterisedWhileDrawing();
    world.ResetWorstCpu();
    const double ms = run();
    phases.push_back({name, ms, world.WorstCpuMs(), world.Host().Renderer().RasterisedWhileDrawing() - before});
  };
  phase("title", [&] { return world.Frames(1.0); });
  phase("tap start", [&] { return world.Tap("**/btnStartPanelStart"); });
  phase("main menu", [&] { return world.Frames(1.0); });
  phase("tap play", [&] { return world.Tap("Common/MainPanel/btnStart"); });
  phase("play screen", [&] { return world.Frames(1.5); });
  auto& model = stowlark::Stowlark::Interface().GetSystem<stowlark::StoragePlaySystem>();
  // Reaching the goal and the win's refresh run in the frame that packs the
  // winning box: they count in the win panel's first frame, and the refresh
  // is shown on its own too.
  phase("win panel", [&] {
    const auto refreshed = std::chrono::steady_clock::now();
    const engine::FileSystem::SyncCount syncs = engine::FileSystem::SyncsOnThisThread();
    world.WithinNextFrame([&] {
      model.CurrentMaxItemIDNumber.SetValue(model.TargetFinish());
      model.winChange.emplace();  // as the winning pack opens it: board and reward commit together
      engine::PanelService::Instance().Get<stowlark::StoragePanel>()->Popups().Win().WinPanelRefresh();
    });
    counters["win refresh"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - refreshed).count();
    const double committing = world.Frame();
    // The win's saves go to the writer thread: none waits on the disk here.
    const engine::FileSystem::SyncCount after = engine::FileSystem::SyncsOnThisThread();
    counters["win frame main fsyncs"] = double(after.syncs - syncs.syncs);
    counters["win frame main fsync ms"] = (after.seconds - syncs.seconds) * 1e3;
    return std::max(committing, world.Frames(2.0));
  });
  phase("tap back to menu", [&] { return world.Tap("**/btnBackMain"); });
  phase("main menu again", [&] { return world.Frames(2.0); });
  phase("tap decoration", [&] { return world.Tap("**/btnFitment"); });
  phase("decoration", [&] { return world.Frames(1.0); });
  phase("tap set", [&] { return world.Tap("**/buildingGenerator/buildingExample(Clone)[0]/FitmentBuilding01"); });
  phase("set view", [&] { return world.Frames(1.0); });
  // The win's fragment buys a piece, dragged onto its place.
  phase("drag a piece", [&] {
    double worst = world.Tap("**/btnGeneratorBuilding");
    worst = std::max(worst, world.Frames(0.6));
    const engine::Node* place =
        engine::PanelService::Instance().Find("**/viewBuilding/buildingGenerator/FitmentBuilding01/piece1");
    if (!place) throw std::runtime_error("no place for the piece");
    const engine::Vec2 at = place->WorldCenter();
    worst = std::max(worst, world.Drag("**/imageGenerator/[0]", at.x, at.y));
    return std::max(worst, world.Frames(0.5));
  });
  phase("back to menu", [&] {
    double worst = world.Back();
    worst = std::max(worst, world.Frames(0.5));
    worst = std::max(worst, world.Back());
    return std::max(worst, world.Frames(1.0));
  });
  phase("tap shop", [&] { return world.Tap("**/btnShop"); });
  phase("shop", [&] {
    const double worst = world.Frames(1.0);
    return std::max(worst, world.Back());
  });
  phase("tap album", [&] {
    const double worst = world.Frames(0.5);
    return std::max(worst, world.Tap("**/btnIllustrated"));
  });
  phase("album", [&] {
    const double worst = world.Frames(1.0);
    return std::max(worst, world.Back());
  });
  phase("menu at the end", [&] { return world.Frames(1.0); });
  auto worst = std::max_element(phases.begin(), phases.end(), [](auto& a, auto& b) { return a.worstCpuMs < b.worstCpuMs; });
  counters["worst_frame_cpu_ms"] = worst->worstCpuMs;
  counters["worst_frame_ms"] = std::max_element(phases.begin(), phases.end(), [](auto& a, auto& b) {
                                 return a.worstMs < b.worstMs;
                               })->worstMs;
  label = "worst: " + worst->name;
  size_t rasterised = 0;
  for (const Phase& p : phases) {
    counters[p.name] = p.worstMs;
    counters[p.name + " cpu"] = p.worstCpuMs;
    counters[p.name + " rasterised"] = double(p.rasterised);
    rasterised += p.rasterised;
  }
  counters["rasterised_while_drawing"] = double(rasterised);
  counters["textures"] = double(world.Host().CachedTextures());
  counters["texture_MB"] = double(world.Host().Renderer().CachedTextureBytes()) / (1024.0 * 1024.0);
  return counters;
}

// `--session`: runs the session and prints "counter NAME VALUE" lines and a
// "label TEXT" line.
int SessionChild() {
  std::string label;
  for (auto& [name, value] : Session(label)) std::printf("counter %s %.6f\n", name.c_str(), value);
  std::printf("label %s\n", label.c_str());
  return 0;
}

fs::path BinDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// A player's session starts with the process: it runs in a fresh one, not
// after the other benchmarks' worlds.
void BM_SessionWorstFrame(benchmark::State& state) {
  for (auto _ : state) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    FILE* child = ::popen(("'" + self + "' --session").c_str(), "r");
    if (!child) {
      state.SkipWithError("cannot start the session");
      return;
    }
    char line[512];
    bool any = false;
    while (std::fgets(line, sizeof line, child)) {
      std::string text(line);
      if (!text.empty() && text.back() == '\n') text.pop_back();
      if (text.rfind("label ", 0) == 0) state.SetLabel(text.substr(6));
      if (text.rfind("counter ", 0) != 0) continue;
      const size_t space = text.rfind(' ');
      state.counters[text.substr(8, space - 8)] = std::atof(text.c_str() + space + 1);
      any = true;
    }
    if (::pclose(child) != 0 || !any) {
      state.SkipWithError("the session failed");
      return;
    }
  }
}
BENCHMARK(BM_SessionWorstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

bool HasDisplay(benchmark::State& state) {
  // The game refuses to open a window nobody can see.
  const char* display = std::getenv("DISPLAY");
  if (display && *display) return true;
  state.SkipWithError("no display: run the benchmark under xvfb-run");
  return false;
}

// Seconds each screen is measured at rest (STOWLARK_BENCH_REST_SEC).
double RestSeconds() {
  const char* given = std::getenv("STOWLARK_BENCH_REST_SEC");
  const double s = given ? std::atof(given) : 0;
  return s > 0 ? s : 5.0;
}

// The screens measured at rest, in the order walked.
constexpr const char* kRestingScreens[] = {"title",      "main menu", "shop",        "album",
                                           "decoration", "set view",  "play screen", "win panel"};

void BM_ScreensAtRest(benchmark::State& state) {
  if (!HasDisplay(state)) return;
  for (auto _ : state) {
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    FILE* child = ::popen(("SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} '" + self + "' --rest " +
                           std::to_string(state.range(0)) + " " + std::to_string(state.range(1)) + " " +
                           std::to_string(RestSeconds()))
                              .c_str(),
                          "r");
    if (!child) return state.SkipWithError("cannot start the window");
    char line[512];
    while (std::fgets(line, sizeof line, child)) {
      std::string text(line);
      if (!text.empty() && text.back() == '\n') text.pop_back();
      if (text.rfind("display ", 0) == 0) state.counters["display_hz"] = std::atof(text.c_str() + 8);
      if (text.rfind("missing ", 0) == 0) state.SetLabel(text);
      if (text.rfind("rest ", 0) != 0) continue;
      // "rest NAME SHARE PRESENTS": names have spaces, the two numbers end the line.
      const size_t second = text.rfind(' ');
      const size_t first = text.rfind(' ', second - 1);
      const std::string name = text.substr(5, first - 5);
      state.counters[name + " cpu_pct"] = std::atof(text.c_str() + first + 1);
      state.counters[name + " presents_per_s"] = std::atof(text.c_str() + second + 1);
    }
    if (::pclose(child) != 0) return state.SkipWithError("a screen was not reached");
  }
}
BENCHMARK(BM_ScreensAtRest)->Args({405, 877})->Args({720, 1560})->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_WindowPlaythrough(benchmark::State& state) {
  if (!HasDisplay(state)) return;
  const int w = int(state.range(0)), h = int(state.range(1));
  for (auto _ : state) {
    const screensbench::Playthrough run = screensbench::RunWindowPlaythrough(BinDir() / "stowlark", w, h);
    if (!run.error.empty()) return state.SkipWithError(run.error.c_str());
    const long bare = screensbench::BareWindowPeakRssKb(fs::read_symlink("/proc/self/exe"), w, h);
    if (bare <= 0) return state.SkipWithError("the bare window failed");
    double worst = 0;
    std::string worstPhase;
    for (const auto& [phase, ms] : run.worstCpuMs) {
      state.counters[phase + " cpu"] = ms;
      if (ms > worst) worst = ms, worstPhase = phase;
    }
    state.counters["worst_frame_cpu_ms"] = worst;
    state.counters["frames"] = double(run.frames);
    state.counters["peak_rss_MB"] = double(run.peakRssKb) / 1024.0;
    state.counters["bare_rss_MB"] = double(bare) / 1024.0;
    state.counters["rss_ratio"] = double(run.peakRssKb) / double(bare);
    state.SetLabel("worst: " + worstPhase + "; renderer: " + run.renderer);
  }
}
BENCHMARK(BM_WindowPlaythrough)
    ->Args({405, 877})
    ->Args({720, 1560})
    ->Args({1440, 3120})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Milliseconds from fork to the line `kFirstPresentLine` on the child's
// output; the child is then killed.
double MsToFirstPresent(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    ::dup2(fds[1], 1);
    ::dup2(fds[1], 2);
    ::close(fds[0]);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    _exit(127);
  }
  ::close(fds[1]);
  std::string seen;
  char buf[4096];
  double ms = -1;
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) {
    seen.append(buf, size_t(n));
    if (seen.find(kFirstPresentLine) != std::string::npos) {
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      break;
    }
  }
  ::kill(pid, SIGKILL);
  ::close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return ms;
}

void FirstPresent(benchmark::State& state, const std::vector<std::string>& args,
                  const std::function<void()>& before = {}) {
  if (!HasDisplay(state)) return;
  std::vector<double> ms;
  for (auto _ : state) {
    if (before) before();
    const double t = MsToFirstPresent(args);
    if (t < 0) {
      state.SkipWithError("no frame was presented");
      return;
    }
    ms.push_back(t);
    state.SetIterationTime(t / 1000.0);
  }
  state.counters["median_ms"] = Median(ms);
}

void BM_FirstPresentGameWindow(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / ("stowlark-first-present-" + std::to_string(::getpid()));
  FirstPresent(state, {(BinDir() / "stowlark").string(), "--data-dir", data.string()});
  fs::remove_all(data);
}
BENCHMARK(BM_FirstPresentGameWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// A first start on the machine: a fresh data folder each time, so the
// renderer is chosen by probing OpenGL (later starts remember the choice).
void BM_FirstPresentGameWindowFirstStart(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / ("stowlark-first-start-" + std::to_string(::getpid()));
  FirstPresent(state, {(BinDir() / "stowlark").string(), "--data-dir", data.string()}, [&] { fs::remove_all(data); });
  fs::remove_all(data);
}
BENCHMARK(BM_FirstPresentGameWindowFirstStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

void BM_FirstPresentBareSdlWindow(benchmark::State& state) {
  FirstPresent(state, {fs::read_symlink("/proc/self/exe").string(), "--bare-window"});
}
BENCHMARK(BM_FirstPresentBareSdlWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

// The bare program: a window (405 × 877 points unless given) and a renderer
// made as the game makes them, one cleared frame presented (the floor of
// the first present and of a window's memory).
int BareWindow(int w = 405, int h = 877) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  std::fprintf(stderr, "%s\n", kFirstPresentLine);
  std::fflush(stderr);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

// Keeps the counters of each benchmark for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, std::map<std::string, double>> counters;
  std::map<std::string, std::string> labels;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const std::string bench = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
      for (auto& [name, c] : r.counters) counters[bench][name] = c.value;
      labels[bench] = r.report_label;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::string Label(const std::string& bench) const {
    auto b = labels.find(bench);
    return b == labels.end() ? "" : b->second;
  }
  double Get(const std::string& bench, const std::string& counter) const {
    auto b = counters.find(bench);
    if (b == counters.end()) return -1;
    auto c = b->second.find(counter);
    return c == b->second.end() ? -1 : c->second;
  }
};

// "720/1560" as "720x1560".
std::string SizeName(std::string args) {
  args[args.find('/')] = 'x';
  return args;
}

void PrintSummary(const SummaryReporter& r) {
  std::printf("\nsummary (targets in brackets)\n");
  auto screen = [&](const char* name, const char* bench, double target) {
    const double ratio = r.Get(bench, "ratio");
    if (ratio < 0) return;
    std::printf("  %-22s %6.2f ms, bare blits %5.2f ms: %.2f x  [<= %.1f x]  (mean %.2f ms, 90th %.2f ms)\n", name,
                r.Get(bench, "frame_ms"), r.Get(bench, "floor_ms"), ratio, target, r.Get(bench, "mean_ms"),
                r.Get(bench, "p90_ms"));
  };
  screen("busy play 720x1560", "BM_BusyPlayFrame/720/1560", 1.3);
  screen("busy play 405x877", "BM_BusyPlayFrame/405/877", 1.3);
  screen("main menu frame", "BM_MainMenuFrame", 1.5);
  // At rest in a window: a tenth of a core, and no more presents than the display shows.
  for (const char* size : {"405/877", "720/1560"}) {
    const std::string rest = std::string("BM_ScreensAtRest/") + size;
    const double hz = r.Get(rest, "display_hz");
    if (hz < 0) continue;
    const double rate = hz > 0 ? hz : 60;
    const std::string shown = SizeName(size);
    std::printf("  at rest in a %s window (display %s%.0f Hz):\n", shown.c_str(), hz > 0 ? "" : "rate unknown, ", rate);
    for (const char* screen : kRestingScreens)
      if (const double pct = r.Get(rest, std::string(screen) + " cpu_pct"); pct >= 0)
        std::printf("    %-20s %5.1f %% of a core  [<= 10 %%], %5.1f presents/s  [<= %.0f]\n", screen, pct,
                    r.Get(rest, std::string(screen) + " presents_per_s"), rate);
  }
  for (const char* size : {"405/877", "720/1560", "1440/3120"}) {
    const std::string bench = std::string("BM_WindowPlaythrough/") + size;
    const double worst = r.Get(bench, "worst_frame_cpu_ms");
    if (worst < 0) continue;
    const std::string shown = SizeName(size);
    std::printf("  window play-through %-9s worst frame %5.2f ms of CPU  [<= 16.7 ms] (%s, %.0f frames)\n",
                shown.c_str(), worst, r.Label(bench).c_str(), r.Get(bench, "frames"));
    std::printf("  %-28s peak RSS %6.1f MB, bare window %6.1f MB: %.2f x  [<= 1.5 x]\n", "", r.Get(bench, "peak_rss_MB"),
                r.Get(bench, "bare_rss_MB"), r.Get(bench, "rss_ratio"));
  }
  if (const double worst = r.Get("BM_SessionWorstFrame", "worst_frame_cpu_ms"); worst >= 0) {
    std::printf("  %-22s %6.2f ms of CPU  [<= 16.7 ms]  (wall %.2f ms)\n", "headless session worst", worst,
                r.Get("BM_SessionWorstFrame", "worst_frame_ms"));
    if (const double syncs = r.Get("BM_SessionWorstFrame", "win frame main fsyncs"); syncs >= 0)
      std::printf("  %-22s %3.0f fsyncs on the main thread, %.2f ms in them  [0]\n", "win commit frame", syncs,
                  r.Get("BM_SessionWorstFrame", "win frame main fsync ms"));
    for (const char* phase : kSessionPhases)
      if (const double ms = r.Get("BM_SessionWorstFrame", phase); ms >= 0)
        std::printf("    %-20s %6.2f ms of CPU (wall %6.2f ms), %3.0f pictures rasterised while drawing\n", phase,
                    r.Get("BM_SessionWorstFrame", std::string(phase) + " cpu"), ms,
                    r.Get("BM_SessionWorstFrame", std::string(phase) + " rasterised"));
  }
  const double game = r.Get("BM_FirstPresentGameWindow", "median_ms");
  const double firstStart = r.Get("BM_FirstPresentGameWindowFirstStart", "median_ms");
  const double bare = r.Get("BM_FirstPresentBareSdlWindow", "median_ms");
  if (game >= 0 && bare > 0)
    std::printf("  %-22s %6.1f ms, bare window %5.1f ms: %.2f x  [<= 1.2 x]\n", "first present", game, bare,
                game / bare);
  if (firstStart >= 0 && bare > 0)
    std::printf("  %-22s %6.1f ms, bare window %5.1f ms: %.2f x  [<= 1.2 x]\n", "  on a first start", firstStart, bare,
                firstStart / bare);
  std::error_code ec;
  for (auto& e : fs::directory_iterator(BinDir().parent_path(), ec)) {
    const std::string name = e.path().filename().string();
    if (name.starts_with("stowlark-") && name.ends_with(".tar.gz"))
      std::printf("  %-22s %6.2f MB  [< 10 MB]\n", name.c_str(), double(fs::file_size(e.path())) / 1e6);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--bare-window") == 0) return BareWindow();
  if (argc == 4 && std::strcmp(argv[1], "--bare-window") == 0) return BareWindow(std::atoi(argv[2]), std::atoi(argv[3]));
  if (argc == 2 && std::strcmp(argv[1], "--session") == 0) return SessionChild();
  if (argc == 5 && std::strcmp(argv[1], "--rest") == 0)
    return screensbench::RestingScreensChild(std::atoi(argv[2]), std::atoi(argv[3]), std::atof(argv[4]));
  benchmark::Initialize(&argc, argv);
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter);
  benchmark::Shutdown();
  return 0;
}
