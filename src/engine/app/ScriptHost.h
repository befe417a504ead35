#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/ScriptCommand.h"
#include "engine/geometry/Geometry.h"

namespace engine {

// What the script driver plays the game through: the headless host or the
// real window. Game time advances in fixed frames of 1/60 s either way;
// input and system signals reach the game the way each host receives them.
class ScriptHost {
 public:
  static constexpr double kStepSec = 1.0 / 60.0;

  virtual ~ScriptHost() = default;

  // One fixed step (with the window: its events, the step, a presented frame).
  virtual void Step() = 0;
  void Steps(long count);
  // Whole frames nearest to `seconds` (0.75 s = 45 frames).
  void Advance(double seconds);
  // Renders and writes the picture as PNG; false when it cannot be written.
  virtual bool SaveShot(const std::string& path) = 0;

  // A finger on the canvas and the back key; they take effect before the
  // next Step's frame.
  virtual void PointerDown(Vec2 canvas);
  virtual void PointerMove(Vec2 canvas);
  virtual void PointerUp(Vec2 canvas);
  virtual void Back();
  // What the window system or the phone tells the game; false when it
  // could not be delivered (the message is in `why`).
  virtual bool Signal(const ScriptCommand& command, std::string& why) = 0;

  // The events a window system or a phone sends for a signal, in order
  // (a resize carries its size in points).
  static std::vector<SDL_Event> SystemEvents(const ScriptCommand& command, uint32_t windowId);
};

}  // namespace engine
