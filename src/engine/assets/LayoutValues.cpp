/*
 * Turns JSON values into engine types, one key per call. The Read functions look the key up, check
 * the value's type before converting it, and leave a message through Fail when it does not fit;
 * ParseColor and ParseAlign do the conversion alone and report nothing. An empty result does not
 * tell an absent key from a bad value, so callers that care must look at the error string too.
 */
#include "engine/assets/LayoutValues.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {
void Fail(std::string* error, const char* key, const char* what) {
  // Only an empty string is written, so one string can be passed through a run of reads; text left
  // in it from before hides later problems.
  if (error && error->empty()) *error = std::string("\"") + key + "\" " + what;
}
}  // namespace

std::optional<Vec2> LayoutValues::ReadVec2(const nlohmann::json& obj, const char* key, std::string* error) {
  auto it = obj.find(key);
  if (it == obj.end()) return std::nullopt;
  // A bare number fills both axes: 2 gives {2, 2}.
  if (it->is_number()) return Vec2{it->get<float>(), it->get<float>()};
  if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
    return Vec2{(*it)[0].get<float>(), (*it)[1].get<float>()};
  Fail(error, key, "must be [x, y]");
  return std::nullopt;
}

std::optional<Color> LayoutValues::ParseColor(const nlohmann::json& value) {
  if (value.is_string()) return Color::FromHex(value.get<std::string>());
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    // Starting from ones leaves alpha at 1 for a three-element array: [1, 0.5, 0] gives {1, 0.5,
    // 0, 1}. Components are taken as written, without scaling or clamping.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_number()) return std::nullopt;
      c[i] = value[i].get<float>();
    }
    return Color{c[0], c[1], c[2], c[3]};
  }
  return std::nullopt;
}

std::optional<Color> LayoutValues::ReadColor(const nlohmann::json& obj, const char* key, std::string* error) {
  auto it = obj.find(key);
  if (it == obj.end()) return std::nullopt;
  if (auto c = ParseColor(*it)) return c;
  Fail(error, key, "must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
  return std::nullopt;
}

std::optional<float> LayoutValues::ReadFloat(const nlohmann::json& obj, const char* key, std::string* error) {
  auto it = obj.find(key);
  if (it == obj.end()) return std::nullopt;
  if (it->is_number()) return it->get<float>();
  Fail(error, key, "must be a number");
  return std::nullopt;
}

std::optional<bool> LayoutValues::ReadBool(const nlohmann::json& obj, const char* key, std::string* error) {
  auto it = obj.find(key);
  if (it == obj.end()) return std::nullopt;
  if (it->is_boolean()) return it->get<bool>();
  Fail(error, key, "must be true or false");
  return std::nullopt;
}

std::optional<std::string> LayoutValues::ReadString(const nlohmann::json& obj, const char* key, std::string* error) {
  auto it = obj.find(key);
  if (it == obj.end()) return std::nullopt;
  if (it->is_string()) return it->get<std::string>();
  Fail(error, key, "must be a string");
  return std::nullopt;
}

std::optional<TextAlign> LayoutValues::ParseAlign(const std::string& name) {
  static const char* names[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
  // The index is cast straight to the enum, so the order of names must match TextAlign's values;
  // "MiddleCenter" gives 4. Case matters.
  for (int i = 0; i < 9; ++i)
    if (name == names[i]) return static_cast<TextAlign>(i);
  return std::nullopt;
}

std::optional<TextAlign> LayoutValues::ReadAlign(const nlohmann::json& obj, const char* key, std::string* error) {
  auto name = ReadString(obj, key, error);
  // For a value that is not a string, ReadString has already left the message.
  if (!name) return std::nullopt;
  if (auto a = ParseAlign(*name)) return a;
  Fail(error, key, "is not an alignment name");
  return std::nullopt;
}

}  // namespace engine
