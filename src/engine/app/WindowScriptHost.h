#pragma once
#include "engine/app/Application.h"
#include "engine/app/ScriptHost.h"

namespace engine {

// The script driver in the real window: input goes through the window's
// event queue as mouse and key events, `shot` reads the window, and window
// signals are real where the window system obeys them (hide, show, resize)
// or the events a window manager or phone would send otherwise (minimise,
// restore and focus need a window manager; the phone's lifecycle needs a
// phone).
class WindowScriptHost : public ScriptHost {
 public:
  explicit WindowScriptHost(Application& app) : app_(app) {}

  void Step() override { app_.StepFixed(kStepSec); }
  bool SaveShot(const std::string& path) override { return app_.SaveShot(path); }
  void PointerDown(Vec2 canvas) override;
  void PointerMove(Vec2 canvas) override;
  void PointerUp(Vec2 canvas) override;
  void Back() override;
  bool Signal(const ScriptCommand& command, std::string& why) override;

 private:
  void PushMouse(Uint32 type, Vec2 canvas);

  Application& app_;
};

}  // namespace engine
