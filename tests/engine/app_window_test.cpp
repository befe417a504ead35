// The window on SDL's dummy video driver: what its event handling does
// without a display.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/AppLifecycle.h"
#include "engine/app/Application.h"
#include "engine/app/Stage.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"

namespace {

class AppWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    engine::PanelService::Instance().Reset();
    // The quit request and the away state are static, so one left by an earlier test would decide
    // the outcome here.
    engine::Stage::ClearQuitRequest();
    engine::AppLifecycle::Reset();
  }
  void TearDown() override {
    engine::Stage::ClearQuitRequest();
    engine::AppLifecycle::Reset();
    engine::PanelService::Instance().Reset();
    engine::Log::SetEcho(true);
  }
  static void Push(SDL_Event e) { SDL_PushEvent(&e); }
};

TEST_F(AppWindowTest, ClosingTheWindowEndsAScriptThatDrivesIt) {
  engine::Application app({});
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  // A single step is enough to take the queued event and raise the quit request.
  app.StepFixed(1.0 / 60);
  EXPECT_TRUE(engine::Stage::QuitRequested());
}

TEST_F(AppWindowTest, TheWindowsOwnHideAndShowAtStartAreNoTripToTheBackground) {
  bool away = false;
  // Registered before the application exists, so a hide or show sent while the window is being
  // created would be noticed.
  auto handle = engine::AppLifecycle::Backgrounded().Register([&] { away = true; });
  engine::Application app({});
  app.StepFixed(1.0 / 60);
  EXPECT_FALSE(away);
  SDL_Event minimised{};
  minimised.type = SDL_WINDOWEVENT;
  minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
  Push(minimised);
  app.StepFixed(1.0 / 60);
  // A real minimise does reach the handler, so the earlier false was not just a handler that never
  // fires.
  EXPECT_TRUE(away);
  // The handler refers to a local variable, so it has to go before the test returns.
  handle.UnRegister();
}

}  // namespace
