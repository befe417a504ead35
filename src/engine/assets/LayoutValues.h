#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/geometry/Geometry.h"
#include "engine/ui/Text.h"

namespace engine {

// Readers of the small value shapes used in layout and animation files.
// Each returns nothing when the key is absent and sets *error (keeping
// the first message) when it is present but malformed.
class LayoutValues {
 public:
  static std::optional<Vec2> ReadVec2(const nlohmann::json& obj, const char* key, std::string* error);
  static std::optional<Color> ReadColor(const nlohmann::json& obj, const char* key, std::string* error);
  static std::optional<float> ReadFloat(const nlohmann::json& obj, const char* key, std::string* error);
  static std::optional<bool> ReadBool(const nlohmann::json& obj, const char* key, std::string* error);
  static std::optional<std::string> ReadString(const nlohmann::json& obj, const char* key, std::string* error);
  static std::optional<TextAlign> ReadAlign(const nlohmann::json& obj, const char* key, std::string* error);
  static std::optional<Color> ParseColor(const nlohmann::json& value);
  static std::optional<TextAlign> ParseAlign(const std::string& name);
};

}  // namespace engine
