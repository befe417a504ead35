#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

// The state written by the script driver's `dump`: named sections, each
// made by a provider that the game registers (the engine knows no game
// state). Sections appear in registration order.
class StateDump {
 public:
  using Provider = std::function<nlohmann::ordered_json()>;

  // Adds a section, or replaces the provider of one already there (keeping
  // its place).
  static void Register(const std::string& section, Provider provider);
  static void Unregister(const std::string& section);
  // Every section, each provider called once, in order.
  static nlohmann::ordered_json Build();
  static void Clear();
};

}  // namespace engine
