/*
 * Walks the game through its screens in a real window and measures what each costs while
 * untouched. Application::Run gets a callback that works as a small state machine: wait for the
 * game scene, let a screen settle, measure it, then take the next step of Walk(). Results go to
 * standard output as lines for the parent process to parse.
 */
#include "RestingScreens.h"

#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "core/Stowlark.h"
#include "engine/app/Application.h"
#include "engine/app/Scenes.h"
#include "engine/app/Stage.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/MixerBackend.h"
#include "engine/panels/PanelService.h"
#include "engine/ui/Node.h"
#include "play/StoragePanel.h"
#include "play/WinPanel.h"
#include "puzzle/StoragePlaySystem.h"

namespace screensbench {
namespace {

// Time for a screen's opening, its pictures and its entry animations.
constexpr double kSettleSec = 2.5;

// User plus system time of all the process's threads, so background work and music count too and a
// share can pass 100 % of one core.
double ProcessCpuSec() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Reports a missing node as false where GameWorld::Tap throws, so the walk can name the screen it
// failed to reach.
bool Tap(const std::string& path) {
  engine::Node* node = engine::PanelService::Instance().FindActive(path);
  if (!node) return false;
  engine::Stage::PointerDown(node->WorldCenter());
  engine::Stage::PointerUp(node->WorldCenter());
  return true;
}

// The winning box packed: the win panel opens as it does in play.
bool Win() {
  // Needs the play screen's panel, so this step has to come after the one that opens it.
  auto* panel = engine::PanelService::Instance().Get<stowlark::StoragePanel>();
  if (!panel) return false;
  auto& model = stowlark::Stowlark::Interface().GetSystem<stowlark::StoragePlaySystem>();
  model.CurrentMaxItemIDNumber.SetValue(model.TargetFinish());
  panel->Popups().Win().WinPanelRefresh();
  return true;
}

// A step of the walk: what a player does (false: the screen was not
// there), then the screen measured at rest when it has a name.
struct Step {
  std::function<bool()> act;
  const char* measured;
};

const std::vector<Step>& Walk() {
  // The order matters: each step starts on the screen the one before left open, which is why the
  // set view is followed by two steps back, to decoration and then to the menu.
  static const std::vector<Step> walk = {
      {[] { return true; }, "title"},
      {[] { return Tap("**/btnStartPanelStart"); }, "main menu"},
      {[] { return Tap("**/btnShop"); }, "shop"},
      {[] { return engine::Stage::Back(), true; }, nullptr},
      {[] { return Tap("**/btnIllustrated"); }, "album"},
      {[] { return engine::Stage::Back(), true; }, nullptr},
      {[] { return Tap("**/btnFitment"); }, "decoration"},
      {[] { return Tap("**/buildingGenerator/buildingExample(Clone)[0]/FitmentBuilding01"); }, "set view"},
      {[] { return engine::Stage::Back(), true; }, nullptr},
      {[] { return engine::Stage::Back(), true; }, nullptr},
      {[] { return Tap("Common/MainPanel/btnStart"); }, "play screen"},
      {[] { return Win(); }, "win panel"},
  };
  return walk;
}

}  // namespace

int RestingScreensChild(int width, int height, double seconds) {
  const std::string data = FreshDataDir();
  PrepareGame(data);
  int status = 0;
  {
    engine::Application app({"Stowlark", width, height});
    engine::AudioService::Instance().UseBackend(engine::MixerBackend::Open());
    SDL_DisplayMode mode{};
    // A rate of 0 tells the reader that the display's rate is unknown.
    std::printf("display %d\n", SDL_GetWindowDisplayMode(app.Window(), &mode) == 0 ? mode.refresh_rate : 0);
    engine::Scenes::Load("Launch");
    bool built = false;
    size_t next = 0;
    const Step* measuring = nullptr;
    // startAt is first the time the settling ends, then the moment the measurement began; endAt
    // stays 0 until it has begun.
    double startAt = 0, endAt = 0, cpu0 = 0;
    long presented0 = 0;
    app.Run([&] {
      if (!built) {
        if (engine::Scenes::Current() != "Game") return;
        built = true;
        stowlark::Stowlark::Interface();
        startAt = Now() + kSettleSec;  // the title's first settling
      }
      const double now = Now();
      if (measuring && endAt == 0 && now >= startAt) {
        cpu0 = ProcessCpuSec();
        presented0 = app.PresentedFrames();
        endAt = now + seconds;
        startAt = now;
      }
      if (measuring && endAt > 0 && now >= endAt) {
        // Divides by the time really passed, since the callback may come a little after endAt.
        // Over 5 s, 0.4 s of CPU and 300 presents print as 8.00 and 60.0.
        const double wall = now - startAt;
        std::printf("rest %s %.2f %.1f\n", measuring->measured, (ProcessCpuSec() - cpu0) / wall * 100.0,
                    double(app.PresentedFrames() - presented0) / wall);
        std::fflush(stdout);
        measuring = nullptr;
      }
      if (measuring || now < startAt) return;
      if (next == Walk().size()) return app.Quit();
      const Step& step = Walk()[next++];
      // Later steps build on this screen, so a missing one ends the walk with status 1.
      if (!step.act()) {
        std::printf("missing %s\n", step.measured ? step.measured : "a step back");
        status = 1;
        return app.Quit();
      }
      startAt = now + (step.measured ? kSettleSec : 1.0);
      endAt = 0;
      // The pointer outlives this callback; it stays valid because Walk() returns a static vector
      // that never changes.
      measuring = step.measured ? &step : nullptr;
    });
    // Done inside the block, while the application still exists; the data folder goes only after
    // the application is destroyed.
    engine::AudioService::Instance().Reset();
  }
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return status;
}

}  // namespace screensbench
