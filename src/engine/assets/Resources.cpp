/*
 * Serves sprite entries and node trees by name from one process-wide cache that fills on demand.
 * The first lookup of a non-empty sprite name loads the whole catalogue, while layouts are parsed
 * one at a time and kept as JSON, from which Template builds a new tree per call. CheckLayouts
 * reads the layouts folder ahead of use and leaves its parsed documents in the same cache. Failed
 * loads are remembered too, so Sprite and Template do not go back to the package for them while
 * the cache stands.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "engine/assets/AssetPackage.h"
#include "engine/assets/LayoutLoader.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"

namespace engine {

namespace {

// A null pointer in layouts marks a name that was tried and could not be loaded, which differs
// from a name not yet asked for.
struct Cache {
  bool catalogueLoaded = false;
  std::map<std::string, SpriteEntry> sprites;
  std::set<std::string> reportedMissing;
  std::map<std::string, std::shared_ptr<const nlohmann::json>> layouts;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

void LoadCatalogue(Cache& cache) {
  // Set before the read, so a missing or malformed catalogue is tried and logged once; sprites
  // then stays empty and lookups miss.
  cache.catalogueLoaded = true;
  auto text = AssetPackage::DefaultPackage().Read("sprites.json");
  if (!text) {
    Log::Error("Resources: sprites.json is missing");
    return;
  }
  std::string error;
  auto sprites = Resources::ParseSprites(*text, &error);
  if (!sprites) {
    Log::Error("Resources: sprites.json is malformed (" + error + ")");
    return;
  }
  cache.sprites = std::move(*sprites);
}

// A string field, or "" when absent or of another type.
std::string StringField(const nlohmann::json& e, const char* key) {
  auto it = e.find(key);
  return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A number field, or 0 when absent or of another type.
float NumberField(const nlohmann::json& e, const char* key) {
  auto it = e.find(key);
  return it != e.end() && it->is_number() ? it->get<float>() : 0.0f;
}

}  // namespace

std::optional<std::map<std::string, SpriteEntry>> Resources::ParseSprites(const std::string& text,
                                                                          std::string* error) {
  // With exceptions switched off, bad text comes back as a discarded value. The checks below run
  // in order: doc["sprites"] is reached only once doc is known to be an object holding that key,
  // since indexing would throw on a string or number and insert a null for an absent key.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("sprites") || !doc["sprites"].is_object()) {
    if (error) *error = "no \"sprites\" object";
    return std::nullopt;
  }
  std::map<std::string, SpriteEntry> sprites;
  for (auto& [name, e] : doc["sprites"].items()) {
    if (!e.is_object()) continue;
    SpriteEntry entry;
    entry.name = name;
    entry.file = StringField(e, "file");
    entry.emoji = StringField(e, "emoji");
    entry.w = NumberField(e, "w");
    entry.h = NumberField(e, "h");
    // Equal emptiness means both fields or neither were given. With file "a.svg" and no emoji it
    // compares false to true and the entry passes; with neither it compares true to true and is
    // skipped. A field of the wrong type reads as "" and so counts as not given.
    if (entry.file.empty() == entry.emoji.empty()) {
      Log::Warning("Resources: sprite \"" + name + "\" needs exactly one of file or emoji");
      continue;
    }
    sprites[name] = std::move(entry);
  }
  return sprites;
}

std::optional<SpriteEntry> Resources::Sprite(const std::string& name) {
  if (name.empty()) return std::nullopt;
  Cache& cache = TheCache();
  if (!cache.catalogueLoaded) LoadCatalogue(cache);
  auto it = cache.sprites.find(name);
  if (it != cache.sprites.end()) return it->second;
  // insert reports true only when the name is new to the set, which limits the warning to the
  // first miss.
  if (cache.reportedMissing.insert(name).second) Log::Warning("Resources: sprite \"" + name + "\" not found");
  return std::nullopt;
}

void Resources::SetNativeSize(Image& image) {
  if (auto entry = Sprite(image.sprite)) image.GetNode().SetSize({entry->w, entry->h});
}

std::unique_ptr<Node> Resources::Template(const std::string& name) {
  Cache& cache = TheCache();
  auto it = cache.layouts.find(name);
  if (it == cache.layouts.end()) {
    std::shared_ptr<const nlohmann::json> doc;
    const std::string file = "layouts/" + name + ".json";
    if (AssetPackage::IsSafeName(file)) {
      if (auto text = AssetPackage::DefaultPackage().Read(file)) {
        auto parsed = nlohmann::json::parse(*text, nullptr, false);
        if (!parsed.is_discarded()) doc = std::make_shared<const nlohmann::json>(std::move(parsed));
        else Log::Error("Resources: layout \"" + name + "\" does not parse");
      } else {
        Log::Error("Resources: layout \"" + name + "\" not found");
      }
    }
    // Stored even when doc is null, so a failed layout is neither read nor logged again on the
    // next call.
    it = cache.layouts.emplace(name, doc).first;
  }
  if (!it->second) return nullptr;
  std::string error;
  // The build is repeated from the cached JSON, so each caller owns a separate tree. A layout that
  // parses but does not build is logged on every call.
  auto node = LayoutLoader::Build(*it->second, &error);
  if (!node) Log::Error("Resources: layout \"" + name + "\": " + error);
  return node;
}

std::string Resources::CheckLayouts() {
  std::error_code ec;
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(Paths::AssetsDir() / "layouts", ec))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  // Directory order is unspecified; sorting makes the first problem reported the same from run to
  // run.
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    const std::string file = "layouts/" + name + ".json";
    const auto text = AssetPackage::DefaultPackage().Read(file);
    if (!text) return "the layout " + file + " cannot be read";
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) return "the layout " + file + " is damaged (it does not parse)";
    std::string error;
    // The built tree is only a test and is dropped at once. It has to come before the move below,
    // which empties parsed.
    if (!LayoutLoader::Build(parsed, &error)) return "the layout " + file + " is damaged (" + error + ")";
    // Read once here, kept for the screens.
    TheCache().layouts[name] = std::make_shared<const nlohmann::json>(std::move(parsed));
  }
  return "";
}

// Also resets the loaded flag and the reported names, so the next lookup reads the catalogue again
// and a missing sprite is warned about anew.
void Resources::Clear() { TheCache() = Cache{}; }

}  // namespace engine
