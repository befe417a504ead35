#pragma once
#include <functional>
#include <string>

namespace engine {

// Named scenes and their start scripts. Loading a scene replaces the
// current one and runs its script once; what the script builds (panels,
// music, routines on the scheduler) lives on from there.
class Scenes {
 public:
  using StartScript = std::function<void()>;

  static void Register(const std::string& name, StartScript start);
  // Runs the scene's start script; false (logged) for an unknown scene.
  static bool Load(const std::string& name);
  // The scene loaded last; empty before the first.
  static const std::string& Current();
  static void Clear();
};

}  // namespace engine
