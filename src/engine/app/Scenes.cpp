/*
 * Keeps start scripts in a map by name and runs the one asked for, remembering its name as the
 * current scene.
 */
#include "engine/app/Scenes.h"

#include <map>

#include "engine/platform/Log.h"

namespace engine {
namespace {
std::map<std::string, Scenes::StartScript>& Registry() {
  static std::map<std::string, Scenes::StartScript> scenes;
  return scenes;
}
std::string& CurrentName() {
  static std::string name;
  return name;
}
}  // namespace

// A second registration under the same name replaces the first script.
void Scenes::Register(const std::string& name, StartScript start) { Registry()[name] = std::move(start); }

bool Scenes::Load(const std::string& name) {
  auto it = Registry().find(name);
  if (it == Registry().end()) {
    Log::Error("scene: unknown scene " + name);
    return false;
  }
  // Set before the script runs, so a script that loads another scene leaves that inner name as
  // current.
  CurrentName() = name;
  // A copy: the script may register or load scenes itself.
  StartScript start = it->second;
  if (start) start();
  return true;
}

const std::string& Scenes::Current() { return CurrentName(); }

void Scenes::Clear() {
  Registry().clear();
  CurrentName().clear();
}

}  // namespace engine
