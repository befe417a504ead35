/*
 * Plays the game headless in the benchmark's own process and times its frames, in wall time and in
 * this thread's CPU time. The constructor prepares a data folder, resets the engine's process-wide
 * state and steps until the title scene is up. Input then runs through WithinNextFrame(), which
 * holds its cost in pendingMs_ and pendingCpuMs_ until the next Frame() adds and clears it, so a
 * tap and the frame that answers it count as one.
 */
#include "GameWorld.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "core/Stowlark.h"
#include "engine/app/Scenes.h"
#include "engine/app/Stage.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioService.h"
#include "engine/panels/LayoutWarmup.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/ui/Node.h"
#include "shell/GameScenes.h"
#include "app/GameLayers.h"
#include "shell/StateSections.h"

namespace fs = std::filesystem;

namespace screensbench {

// The process id keeps benchmark processes running side by side apart. Within one process the path
// repeats, so a second call wipes the folder the first one made.
std::string FreshDataDir() {
  const fs::path dir = fs::temp_directory_path() / ("stowlark-screens-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A returning player: the tutorial of a new one would cover the screens measured.
  std::ofstream(dir / "prefs.json") << R"({"IsNewPlayer":0})" << "\n";
  return dir.string();
}

namespace {

// The game's systems and scenes exist once per process, as in main().
void InstallOnce() {
  static const bool installed = [] {
    stowlark::InstallGameLayers();
    stowlark::RegisterStateSections();
    stowlark::RegisterGameScenes();
    return true;
  }();
  (void)installed;
}

}  // namespace

// The folders are set before preferences are reloaded and the game is installed. The constant seed
// starts each world from the same random state, so that runs can be compared.
void PrepareGame(const std::string& dataDir) {
  engine::Log::SetEcho(false);
  engine::Paths::SetDataDir(dataDir);
  engine::Paths::SetAssetsDir(fs::read_symlink("/proc/self/exe").parent_path() / "assets");
  engine::Preferences::Reload();
  engine::Resources::Clear();
  engine::Random::Seed(7);
  InstallOnce();
  engine::LayoutWarmup::Clear();
}

GameWorld::GameWorld(int widthPx, int heightPx) : data_(FreshDataDir()), host_(widthPx, heightPx) {
  PrepareGame(data_);
  // As the window draws: textures made ahead and off the frame.
  host_.SetBackgroundRaster(true);
  engine::Scenes::Load("Launch");
  // At most 600 steps, ten seconds of game time at 1/60 s a step.
  for (int i = 0; i < 600 && engine::Scenes::Current() != "Game"; ++i) host_.Step();
  stowlark::Stowlark::Interface();
  host_.Render();  // the title's first frame, as the window presents it
}

GameWorld::~GameWorld() {
  // With an error code a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(data_, ec);
}

namespace {
// This thread's CPU time: what a frame costs, without the time the system
// gave other programs meanwhile or spent waiting on the disk.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
}  // namespace

// With 3 ms pending and 5 ms for the step and picture, it returns 8 ms. When paced, the sleep runs
// to 1/60 s after t0 and so comes after both clocks are read; a frame that took 20 ms does not
// sleep.
double GameWorld::Frame() {
  const auto t0 = std::chrono::steady_clock::now();
  const double cpu0 = ThreadCpuMs();
  host_.Step();
  host_.Render();
  engine::AudioService::Instance().TakePlayedSounds();
  const double ms = pendingMs_ + std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  worstCpuMs_ = std::max(worstCpuMs_, pendingCpuMs_ + ThreadCpuMs() - cpu0);
  pendingMs_ = pendingCpuMs_ = 0;
  if (paced_) std::this_thread::sleep_until(t0 + std::chrono::duration<double>(engine::HeadlessHost::kStepSec));
  return ms;
}

void GameWorld::WithinNextFrame(const std::function<void()>& work) {
  const auto t0 = std::chrono::steady_clock::now();
  const double cpu0 = ThreadCpuMs();
  work();
  pendingMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  pendingCpuMs_ += ThreadCpuMs() - cpu0;
}

// Seconds are rounded to whole frames: 0.6 gives 36, 1.5 gives 90. Zero seconds run none and
// return 0.
double GameWorld::Frames(double seconds) {
  double worst = 0;
  for (long i = std::lround(seconds / engine::HeadlessHost::kStepSec); i > 0; --i) worst = std::max(worst, Frame());
  return worst;
}

double GameWorld::Tap(const std::string& path) {
  engine::Node* node = engine::PanelService::Instance().FindActive(path);
  if (!node) throw std::runtime_error("no active node " + path);
  WithinNextFrame([&] {
    engine::Stage::PointerDown(node->WorldCenter());
    engine::Stage::PointerUp(node->WorldCenter());
  });
  return Frame();
}

double GameWorld::Drag(const std::string& path, float x, float y) {
  engine::Node* node = engine::PanelService::Instance().FindActive(path);
  if (!node) throw std::runtime_error("no active node " + path);
  // The start is fixed here, so the path stays straight even if the node follows the pointer. From
  // (100, 200) to (300, 600) the first move is to (120, 240) and the tenth lands on the target;
  // with the press and the release, twelve frames are timed.
  const engine::Vec2 from = node->WorldCenter();
  WithinNextFrame([&] { engine::Stage::PointerDown(from); });
  double worst = Frame();
  for (int i = 1; i <= 10; ++i) {
    const float t = float(i) / 10.0f;
    WithinNextFrame([&] { engine::Stage::PointerMove({from.x + (x - from.x) * t, from.y + (y - from.y) * t}); });
    worst = std::max(worst, Frame());
  }
  WithinNextFrame([&] { engine::Stage::PointerUp({x, y}); });
  return std::max(worst, Frame());
}

double GameWorld::Back() {
  WithinNextFrame([] { engine::Stage::Back(); });
  return Frame();
}

void GameWorld::OpenPlayScreen() {
  // Tap() throws when its button is not active, so each wait must be long enough for the screen
  // before it to open.
  Frames(1.0);
  Tap("**/btnStartPanelStart");
  Frames(1.0);
  Tap("Common/MainPanel/btnStart");
  Frames(1.5);
}

}  // namespace screensbench
