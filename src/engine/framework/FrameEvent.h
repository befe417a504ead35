#pragma once
#include "engine/framework/Event.h"

namespace engine {

// The global per-frame event; the frame loop sends it once per frame with the
// frame's duration in seconds.
class FrameEvent {
 public:
  static Event<float>& Instance() {
    static Event<float> event;
    return event;
  }
  static Unregister Register(std::function<void(float)> cb) { return Instance().Register(std::move(cb)); }
  static void Send(float deltaSec) { Instance().Send(deltaSec); }
};

}  // namespace engine
