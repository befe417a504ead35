#pragma once
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/assets/AnimationClip.h"

namespace engine {

// The animation clips of assets/animations.json (format in AnimationClip.h),
// read once from the default package.
class AnimationLibrary {
 public:
  // The clip of that name; null (logged once) when unknown.
  static const AnimationClip* Get(const std::string& name);
  // Parses a clip document; nothing (and *error set) when malformed.
  static std::optional<std::vector<AnimationClip>> Parse(const nlohmann::json& doc, std::string* error);
  // Replaces the loaded clips (tests) or, with nothing, forces a reload.
  static void Set(std::optional<std::vector<AnimationClip>> clips);
};

}  // namespace engine
