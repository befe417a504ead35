/*
 * Takes the app through leaving, coming back, terminating and running low on memory, with made-up
 * SDL events and direct calls, and checks what stops, what is saved and what returns. The
 * lifecycle, scheduler, tweens and audio service are process-wide, so the first fixture clears
 * them between tests. The last test renders through a headless host to show that a low-memory
 * event costs the cached textures but not the picture.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/app/AppLifecycle.h"
#include "engine/app/HeadlessHost.h"
#include "engine/audio/AudioService.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/GameClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/app/Frame.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "support/TempDataDir.h"

namespace {

using engine::AppLifecycle;
using Change = AppLifecycle::Change;

// SDL keeps the kind of window change in window.event, beside the general type, so both have to be
// set.
SDL_Event WindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}
SDL_Event AppEvent(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// What reaches the device.
struct RecordingBackend : engine::AudioBackend {
  // Not owned: the calls land in the test's own vector, which it can still read once the backend
  // belongs to the audio service.
  std::vector<std::string>* calls;
  explicit RecordingBackend(std::vector<std::string>* c) : calls(c) {}
  // The comma operator records the call and then yields true, so the service sees every play
  // succeed.
  bool PlayMusic(const std::string&, bool) override { return calls->push_back("music"), true; }
  void StopMusic() override { calls->push_back("stop music"); }
  bool PlaySound(const std::string&) override { return calls->push_back("sound"), true; }
  bool PlayVoice(const std::string&) override { return calls->push_back("voice"), true; }
  void StopVoice() override {}
  void Pause() override { calls->push_back("pause"); }
  void Resume() override { calls->push_back("resume"); }
};

class AppLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    AppLifecycle::Reset();
    // Tweens and timers left by another test would be stepped by Frame::Step along with this
    // test's own.
    engine::TweenManager::Instance().KillAll();
    engine::Scheduler::Instance().CancelAll();
  }
  void TearDown() override {
    AppLifecycle::Reset();
    engine::AudioService::Instance().Reset();
    engine::TweenManager::Instance().KillAll();
    engine::Scheduler::Instance().CancelAll();
    engine::Log::SetEcho(true);
  }
  testsupport::TempDataDir data_;
};

TEST_F(AppLifecycleTest, WindowAndSystemEventsMoveTheGameBetweenForegroundAndBackground) {
  const struct {
    const char* what;
    bool awayBefore;
    SDL_Event event;
    Change change;
    bool awayAfter;
  } cases[] = {
      {"minimised", false, WindowEvent(SDL_WINDOWEVENT_MINIMIZED), Change::Background, true},
      {"hidden (also a hidden browser tab)", false, WindowEvent(SDL_WINDOWEVENT_HIDDEN), Change::Background, true},
      {"phone: will enter the background", false, AppEvent(SDL_APP_WILLENTERBACKGROUND), Change::Background, true},
      {"phone: did enter the background, already away", true, AppEvent(SDL_APP_DIDENTERBACKGROUND), Change::None, true},
      {"restored", true, WindowEvent(SDL_WINDOWEVENT_RESTORED), Change::Foreground, false},
      {"shown", true, WindowEvent(SDL_WINDOWEVENT_SHOWN), Change::Foreground, false},
      {"phone: did enter the foreground", true, AppEvent(SDL_APP_DIDENTERFOREGROUND), Change::Foreground, false},
      {"restored from maximised", false, WindowEvent(SDL_WINDOWEVENT_RESTORED), Change::None, false},
      {"focus lost is not away", false, WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Change::None, false},
      {"terminating while away", true, AppEvent(SDL_APP_TERMINATING), Change::Terminate, true},
      {"low memory", false, AppEvent(SDL_APP_LOWMEMORY), Change::LowMemory, false},
  };
  for (const auto& c : cases) {
    AppLifecycle::Reset();
    // Goes away by a direct call, so the row tests its own event alone. The state decides the
    // outcome: a RESTORED event gives Foreground from here but None when the game was never away.
    if (c.awayBefore) AppLifecycle::EnterBackground();
    EXPECT_EQ(AppLifecycle::Handle(c.event), c.change) << c.what;
    EXPECT_EQ(AppLifecycle::InBackground(), c.awayAfter) << c.what;
  }
}

TEST_F(AppLifecycleTest, AwayNothingRunsOnAndTheFrameBackDoesNotMakeUpTheTimeAway) {
  auto node = engine::Node::Create("flyer");
  engine::Tweens::LocalMoveX(*node, 100.0f, 1.0);
  bool fired = false;
  engine::Scheduler::Instance().After(0.6, [&] { fired = true; });
  // Half a second in thirty frames: the one-second move is midway and the 0.6 s timer is 0.1 s
  // short of firing, so both are under way when the game leaves.
  for (int i = 0; i < 30; ++i) engine::Frame::Step(1.0 / 60);
  const double before = engine::GameClock::Now();
  const float x = node->anchoredPosition.x;

  AppLifecycle::EnterBackground();
  // Five seconds of frames, enough to finish both the move and the timer if any of it counted.
  for (int i = 0; i < 10; ++i) engine::Frame::Step(0.5);
  EXPECT_EQ(engine::GameClock::Now(), before);
  EXPECT_EQ(node->anchoredPosition.x, x);
  EXPECT_FALSE(fired);

  AppLifecycle::EnterForeground();
  engine::Frame::Step(5.0);  // the loop's first frame back spans the time away
  // The five-second frame counts as a single 1/60 s step, about 0.017 s, which is too little to
  // reach the timer or the end of the move.
  EXPECT_NEAR(engine::GameClock::Now(), before + 1.0 / 60, 1e-9);
  EXPECT_FALSE(fired);
  EXPECT_LT(node->anchoredPosition.x, 100.0f);
  // Forty more frames make 71 that counted, about 1.18 s in all, which is past both the timer and
  // the end of the move.
  for (int i = 0; i < 40; ++i) engine::Frame::Step(1.0 / 60);
  EXPECT_TRUE(fired);
  EXPECT_FLOAT_EQ(node->anchoredPosition.x, 100.0f);
}

TEST_F(AppLifecycleTest, LeavingHoldsTheAudioAndWritesThePreferencesThenAsksForAFlush) {
  std::vector<std::string> calls;
  engine::AudioService::Instance().UseBackend(std::make_unique<RecordingBackend>(&calls));
  std::vector<std::string> heard;
  auto a = AppLifecycle::Backgrounded().Register([&] { heard.push_back("background"); });
  auto b = AppLifecycle::Flushing().Register([&] { heard.push_back("flush"); });
  auto c = AppLifecycle::Foregrounded().Register([&] { heard.push_back("foreground"); });
  engine::Preferences::SetInt("PurchaseCount", 4);  // set, not yet written

  AppLifecycle::EnterBackground();
  AppLifecycle::EnterBackground();  // hidden and minimised: one trip away
  // Reloading drops the value held in memory, so 4 can be read back only if going away has written
  // it.
  engine::Preferences::Reload();
  EXPECT_EQ(engine::Preferences::GetInt("PurchaseCount"), 4);
  AppLifecycle::EnterForeground();
  // Terminating from the foreground asks for another flush but signals no background and pauses
  // nothing, hence the lone "flush" at the end of heard.
  AppLifecycle::Terminate();
  EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume"}));
  EXPECT_EQ(heard, (std::vector<std::string>{"background", "flush", "foreground", "flush"}));
  // The handlers hold heard by reference, so they come off before it goes out of scope.
  a.UnRegister();
  b.UnRegister();
  c.UnRegister();
}

// Low memory empties the host's texture cache; the next frame draws the
// same picture from textures made again.
class LowMemoryTest : public rendertest::RenderFixture {
 protected:
  void TearDown() override {
    // The test's node hangs on the process-wide panel service, so it is dropped here, before the
    // base fixture tears down.
    engine::PanelService::Instance().Reset();
    RenderFixture::TearDown();
  }
};

TEST_F(LowMemoryTest, TheHostDropsItsTexturesAndDrawsThemAgain) {
  engine::PanelService::Instance().Reset();
  engine::HeadlessHost host(200, 400);
  engine::Node& layer = engine::PanelService::Instance().LayerNode(engine::Layer::Common);
  engine::Node* red = layer.CreateChild("red");
  red->SetWorldPosition({360, 780});
  red->sizeDelta = {300, 300};
  red->AddComponent<engine::Image>().sprite = "red";
  host.Render();
  // The first frame must have filled the cache, or finding it empty after the event would prove
  // nothing.
  ASSERT_GT(host.CachedTextures(), 0u);
  // The index counts four-byte pixels, 200 to a row: 200 * 200 + 100 is column 100 of row 200, the
  // middle of the picture. The mask leaves out the top byte.
  auto pixel = [&] { return static_cast<const uint32_t*>(host.Surface()->pixels)[200 * 200 + 100] & 0xFFFFFF; };
  const uint32_t before = pixel();
  ASSERT_NE(before, 0u) << "the sprite is drawn over the black clear";

  host.HandleEvent(AppEvent(SDL_APP_LOWMEMORY));
  EXPECT_EQ(host.CachedTextures(), 0u);
  host.Render();
  EXPECT_GT(host.CachedTextures(), 0u);
  EXPECT_EQ(pixel(), before);
}

}  // namespace
