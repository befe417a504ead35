// What saving costs the frame: the scripted play-through of bench_screens
// (title → menu → play with generator presses → win → menu → decoration →
// set view with a drag → shop → album → menu), paced as a window runs it,
// with the fsyncs each frame made on the main thread and the time they
// took, against the fsyncs all threads made. Run it on a real disk
// (`bench_saves DIR`, default: beside the binary), not on a tmpfs.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "core/Stowlark.h"
#include "engine/app/Stage.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/FileSystem.h"
#include "engine/ui/Node.h"
#include "play/StoragePanel.h"
#include "play/WinPanel.h"
#include "puzzle/StoragePlaySystem.h"

namespace {

using engine::FileSystem;

struct PhaseCost {
  std::string name;
  int frames = 0;
  int savingFrames = 0;      // frames that fsynced on the main thread
  long long mainSyncs = 0;   // fsyncs on the main thread
  double mainSyncMs = 0;     // time in them
  double worstSyncFrameMs = 0;  // the worst frame's time in fsync on the main thread
  double worstSavingFrameMs = 0;  // the slowest frame that committed a change
  double worstFrameMs = 0;
};

class Meter {
 public:
  explicit Meter(screensbench::GameWorld& world) : world_(world) {}

  void Phase(const std::string& name) { phases_.push_back({name}); }

  // One frame (with `input` run as its input), measured.
  void Frame(const std::function<void()>& input = {}) {
    const auto before = FileSystem::SyncsOnThisThread();
    const auto allBefore = FileSystem::SyncsOnAllThreads();
    if (input) world_.WithinNextFrame(input);
    const double ms = world_.Frame();
    const auto after = FileSystem::SyncsOnThisThread();
    const auto allAfter = FileSystem::SyncsOnAllThreads();
    PhaseCost& p = phases_.back();
    ++p.frames;
    const long long syncs = after.syncs - before.syncs;
    const double syncMs = (after.seconds - before.seconds) * 1e3;
    p.mainSyncs += syncs;
    p.mainSyncMs += syncMs;
    p.savingFrames += syncs > 0;
    p.worstSyncFrameMs = std::max(p.worstSyncFrameMs, syncMs);
    // A frame that saved: it fsynced itself, or handed fsyncs to the writer.
    if (syncs > 0 || allAfter.syncs > allBefore.syncs) p.worstSavingFrameMs = std::max(p.worstSavingFrameMs, ms);
    p.worstFrameMs = std::max(p.worstFrameMs, ms);
  }
  void Frames(double seconds) {
    for (long i = std::lround(seconds / engine::HeadlessHost::kStepSec); i > 0; --i) Frame();
  }
  void Tap(const std::string& path) {
    Frame([&] {
      engine::Node* node = engine::PanelService::Instance().FindActive(path);
      if (!node) throw std::runtime_error("no active node " + path);
      engine::Stage::PointerDown(node->WorldCenter());
      engine::Stage::PointerUp(node->WorldCenter());
    });
  }
  void Back() {
    Frame([] { engine::Stage::Back(); });
  }
  const std::vector<PhaseCost>& Phases() const { return phases_; }

 private:
  screensbench::GameWorld& world_;
  std::vector<PhaseCost> phases_;
};

void PlayThrough(Meter& m) {
  m.Phase("title");
  m.Frames(1.0);
  m.Tap("**/btnStartPanelStart");
  m.Phase("main menu");
  m.Frames(1.0);
  m.Tap("Common/MainPanel/btnStart");
  m.Phase("play, generator presses");
  m.Frames(1.5);
  for (int i = 0; i < 4; ++i) {
    m.Tap("**/btnLaundryBag");
    m.Frames(0.8);
  }
  auto& model = stowlark::Stowlark::Interface().GetSystem<stowlark::StoragePlaySystem>();
  m.Phase("win");
  m.Frame([&] {
    // As the Done tap that reaches the goal: its handlers write as one change.
    FileSystem::Change tap;
    model.CurrentMaxItemIDNumber.SetValue(model.TargetFinish());
    engine::PanelService::Instance().Get<stowlark::StoragePanel>()->Popups().Win().WinPanelRefresh();
  });
  m.Frames(2.0);
  m.Phase("win paid, back to the menu");
  m.Tap("**/btnBackMain");
  m.Frames(2.0);
  m.Phase("decoration, a piece dragged");
  m.Tap("**/btnFitment");
  m.Frames(1.0);
  m.Tap("**/buildingGenerator/buildingExample(Clone)[0]/FitmentBuilding01");
  m.Frames(1.0);
  m.Tap("**/btnGeneratorBuilding");
  m.Frames(0.6);
  const engine::Node* place =
      engine::PanelService::Instance().Find("**/viewBuilding/buildingGenerator/FitmentBuilding01/piece1");
  engine::Node* piece = engine::PanelService::Instance().FindActive("**/imageGenerator/[0]");
  if (place && piece) {
    const engine::Vec2 from = piece->WorldCenter(), to = place->WorldCenter();
    m.Frame([&] { engine::Stage::PointerDown(from); });
    for (int i = 1; i <= 10; ++i) {
      const float t = float(i) / 10.0f;
      m.Frame([&] { engine::Stage::PointerMove({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}); });
    }
    m.Frame([&] { engine::Stage::PointerUp(to); });
  }
  m.Frames(0.5);
  m.Phase("back to the menu, shop, album");
  m.Back();
  m.Frames(0.5);
  m.Back();
  m.Frames(1.0);
  m.Tap("**/btnShop");
  m.Frames(1.0);
  m.Back();
  m.Frames(0.5);
  m.Tap("**/btnIllustrated");
  m.Frames(1.0);
  m.Back();
  m.Frames(1.0);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::read_symlink("/proc/self/exe").parent_path();
  // The game's data folder goes where the disk is measured.
  std::filesystem::current_path(dir);
  ::setenv("TMPDIR", dir.c_str(), 1);
  const auto allBefore = FileSystem::SyncsOnAllThreads();
  std::vector<PhaseCost> phases;
  {
    screensbench::GameWorld world;
    world.SetPaced(true);
    Meter meter(world);
    PlayThrough(meter);
    FileSystem::FinishPending();
    phases = meter.Phases();
  }
  const auto all = FileSystem::SyncsOnAllThreads();
  PhaseCost total{"play-through"};
  std::printf("saves in the frame, data folder under %s\n", dir.c_str());
  std::printf("  %-30s %6s %8s %10s %11s %12s %11s\n", "phase", "frames", "fsyncs", "in fsync", "worst fsync",
              "worst saving", "worst frame");
  for (const PhaseCost& p : phases) {
    std::printf("  %-30s %6d %8lld %8.2f ms %8.2f ms %9.2f ms %8.2f ms\n", p.name.c_str(), p.frames, p.mainSyncs,
                p.mainSyncMs, p.worstSyncFrameMs, p.worstSavingFrameMs, p.worstFrameMs);
    total.frames += p.frames;
    total.savingFrames += p.savingFrames;
    total.mainSyncs += p.mainSyncs;
    total.mainSyncMs += p.mainSyncMs;
    total.worstSyncFrameMs = std::max(total.worstSyncFrameMs, p.worstSyncFrameMs);
    total.worstSavingFrameMs = std::max(total.worstSavingFrameMs, p.worstSavingFrameMs);
    total.worstFrameMs = std::max(total.worstFrameMs, p.worstFrameMs);
  }
  std::printf("  main thread: %lld fsyncs in %d of %d frames, %.2f ms in fsync, the worst frame %.2f ms of it\n",
              total.mainSyncs, total.savingFrames, total.frames, total.mainSyncMs, total.worstSyncFrameMs);
  std::printf("  all threads: %lld fsyncs, %.2f ms in fsync  [main thread: 0 fsyncs]\n", all.syncs - allBefore.syncs,
              (all.seconds - allBefore.seconds) * 1e3);
  return 0;
}
