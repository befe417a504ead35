#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/geometry/Geometry.h"

namespace engine {

// A named shader with float and colour parameters. The renderer maps the
// names the game uses to effects: float "_Gray" (1 = desaturated); shader
// "ART/Shader/UnlitOutline" with "_OutlineColor" and "_OutlineWidth"; the
// tutorial masks with "_Center", "_SliderX", "_SliderY", "_Slider".
// Images share a material through a shared_ptr, as templates do; a widget
// that needs its own look makes a copy (std::make_shared<Material>(*m)).
struct Material {
  std::string shader;
  std::map<std::string, float> floats;
  std::map<std::string, Color> colors;

  Material() = default;
  explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

  void SetFloat(const std::string& key, float value) { floats[key] = value; }
  float GetFloat(const std::string& key, float fallback = 0.0f) const {
    auto it = floats.find(key);
    return it == floats.end() ? fallback : it->second;
  }
  bool HasFloat(const std::string& key) const { return floats.count(key) != 0; }
  void SetColor(const std::string& key, Color value) { colors[key] = value; }
  Color GetColor(const std::string& key, Color fallback = Color::White()) const {
    auto it = colors.find(key);
    return it == colors.end() ? fallback : it->second;
  }
  bool HasColor(const std::string& key) const { return colors.count(key) != 0; }
  // Vector parameters ("_Center") share the colour table: x, y, z, w are
  // kept as r, g, b, a, so the renderer reads them either way.
  void SetVector(const std::string& key, float x, float y, float z = 0.0f, float w = 0.0f) {
    colors[key] = Color{x, y, z, w};
  }
  Vec2 GetVector2(const std::string& key) const {
    const Color c = GetColor(key, Color::Clear());
    return {c.r, c.g};
  }
};

}  // namespace engine
