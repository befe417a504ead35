/*
 * Turns animations.json into clips and hands them out by name. The first Get loads the package's
 * file through Load and Parse; later ones look in the same process-wide Library. Parse gives all
 * clips or none: one key that does not fit rejects the whole document. Set swaps the entire state,
 * so pointers from earlier Get calls must not be used after it.
 */
#include "engine/assets/AnimationLibrary.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/AssetPackage.h"
#include "engine/assets/LayoutValues.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

struct Library {
  bool loaded = false;
  std::map<std::string, AnimationClip> clips;
  // Names already warned about, so that repeated Gets of a missing clip log it once.
  std::set<std::string> reported;
};

Library& TheLibrary() {
  static Library library;
  return library;
}

bool ParseProperty(const std::string& name, AnimationTrack::Property* out) {
  using P = AnimationTrack::Property;
  static const std::map<std::string, P> names = {{"position", P::Position}, {"scale", P::Scale},
                                                 {"rotation", P::Rotation}, {"size", P::Size},
                                                 {"alpha", P::Alpha},       {"color", P::Color},
                                                 {"active", P::Active},     {"sprite", P::Sprite}};
  auto it = names.find(name);
  if (it == names.end()) return false;
  *out = it->second;
  return true;
}

// Fills the time, the ease and the one value member that `property` uses. After a failure the key
// may be half filled; Parse drops it.
bool ParseKey(const nlohmann::json& j, AnimationTrack::Property property, AnimationKey* key, std::string* error) {
  using P = AnimationTrack::Property;
  if (!j.is_object() || !j.contains("t") || !j["t"].is_number() || !j.contains("v")) {
    *error = "a key needs \"t\" (seconds) and \"v\"";
    return false;
  }
  key->time = j["t"].get<double>();
  const auto& v = j["v"];
  if (auto ease = j.find("ease"); ease != j.end()) {
    if (!ease->is_string() || !EaseFromName(ease->get<std::string>().c_str(), &key->ease)) {
      *error = "unknown ease";
      return false;
    }
  }
  switch (property) {
    case P::Position:
    case P::Scale:
    case P::Size: {
      // Looks up "v" in the key itself and is handed `error`, so no message is set here; the cases
      // that break share the one after the switch.
      auto vec = LayoutValues::ReadVec2(j, "v", error);
      if (!vec) return false;
      key->number[0] = vec->x;
      key->number[1] = vec->y;
      return true;
    }
    case P::Rotation:
    case P::Alpha:
      if (!v.is_number()) break;
      key->number[0] = v.get<float>();
      return true;
    case P::Color: {
      auto c = LayoutValues::ParseColor(v);
      if (!c) break;
      key->number[0] = c->r;
      key->number[1] = c->g;
      key->number[2] = c->b;
      key->number[3] = c->a;
      return true;
    }
    case P::Active:
      if (!v.is_boolean()) break;
      key->flag = v.get<bool>();
      return true;
    case P::Sprite:
      if (!v.is_string()) break;
      key->text = v.get<std::string>();
      return true;
  }
  *error = "a key value does not fit its property";
  return false;
}

void Load(Library& lib) {
  // Set before reading: a missing or malformed file is tried once, not again at every Get.
  lib.loaded = true;
  auto text = AssetPackage::DefaultPackage().Read("animations.json");
  if (!text) {
    Log::Warning("AnimationLibrary: animations.json is missing");
    return;
  }
  // With exceptions off, bad syntax gives a discarded value; `error` then stays empty and the log
  // says "not JSON".
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  std::string error;
  auto clips = doc.is_discarded() ? std::nullopt : AnimationLibrary::Parse(doc, &error);
  if (!clips) {
    Log::Error("AnimationLibrary: animations.json is malformed: " + (error.empty() ? "not JSON" : error));
    return;
  }
  // The move happens inside the assignment, after c.name has served as the index.
  for (auto& c : *clips) lib.clips[c.name] = std::move(c);
}

}  // namespace

std::optional<std::vector<AnimationClip>> AnimationLibrary::Parse(const nlohmann::json& doc, std::string* error) {
  if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_object()) {
    *error = "the document needs an object \"clips\"";
    return std::nullopt;
  }
  std::vector<AnimationClip> out;
  for (auto& [name, c] : doc["clips"].items()) {
    AnimationClip clip;
    clip.name = name;
    if (!c.is_object()) {
      *error = "clip \"" + name + "\" must be an object";
      return std::nullopt;
    }
    clip.loop = c.value("loop", false);
    // A given rate must be above zero, so 0 in the clip means that none was set.
    if (c.contains("fps")) {
      if (!c["fps"].is_number() || !(c["fps"].get<double>() > 0)) {
        *error = "clip \"" + name + "\": \"fps\" must be a positive number";
        return std::nullopt;
      }
      clip.fps = c["fps"].get<double>();
    }
    for (auto& t : c.value("tracks", nlohmann::json::array())) {
      AnimationTrack track;
      track.path = t.value("path", "");
      // A track without "property" yields "", which is not in the table, and is rejected too.
      if (!ParseProperty(t.value("property", ""), &track.property)) {
        *error = "clip \"" + name + "\": unknown property \"" + t.value("property", "") + "\"";
        return std::nullopt;
      }
      for (auto& k : t.value("keys", nlohmann::json::array())) {
        AnimationKey key;
        if (!ParseKey(k, track.property, &key, error)) {
          *error = "clip \"" + name + "\": " + *error;
          return std::nullopt;
        }
        track.keys.push_back(std::move(key));
      }
      // Keys may be listed in any order; those with equal times keep their document order.
      std::stable_sort(track.keys.begin(), track.keys.end(),
                       [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
      if (!track.keys.empty()) clip.duration = std::max(clip.duration, track.keys.back().time);
      clip.tracks.push_back(std::move(track));
    }
    // A numeric "duration" wins over the last key's time, even when shorter: keys up to 1.0 with
    // "duration" 0.8 give 0.8. Without one, tracks ending at 0.5 and 1.0 give 1.0.
    if (c.contains("duration") && c["duration"].is_number()) clip.duration = c["duration"].get<double>();
    out.push_back(std::move(clip));
  }
  return out;
}

const AnimationClip* AnimationLibrary::Get(const std::string& name) {
  Library& lib = TheLibrary();
  if (!lib.loaded) Load(lib);
  auto it = lib.clips.find(name);
  // Points into the map, whose entries stay in place until Set replaces the library.
  if (it != lib.clips.end()) return &it->second;
  if (lib.reported.insert(name).second) Log::Warning("AnimationLibrary: clip \"" + name + "\" not found");
  return nullptr;
}

void AnimationLibrary::Set(std::optional<std::vector<AnimationClip>> clips) {
  Library& lib = TheLibrary();
  // Also forgets the reported names. Given no clips, the next Get reads the file again; given an
  // empty list, the library counts as loaded and has none.
  lib = Library{};
  if (!clips) return;
  lib.loaded = true;
  for (auto& c : *clips) lib.clips[c.name] = std::move(c);
}

}  // namespace engine
