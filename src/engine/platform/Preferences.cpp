#include "engine/platform/Preferences.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {
using Value = std::variant<int, std::string>;
using Store = std::map<std::string, Value>;

const Store& Defaults() {
  static const Store defaults = {
      {"musicState", 1},
      {"voiceState", 1},
      {"chekADTips", 1},
      {"IsNewPlayer", 1},
      {"IsNewLevel", 1},
      {"lastCloseGameTime", std::string("0")},
      {"LastPurchaseDate", std::string("")},
      {"PurchaseCount", 0},
      {"LastPurchaseDecorationDate", std::string("")},
      {"PurchaseDecorationCount", 0},
  };
  return defaults;
}

std::optional<Store>& Loaded() {
  static std::optional<Store> store;
  return store;
}

std::filesystem::path FilePath() { return Paths::DataDir() / "prefs.json"; }

Store& Values() {
  if (!Loaded()) {
    Store store;
    if (auto text = FileSystem::ReadFile(FilePath())) {
      if (!Preferences::Parse(*text, store)) {
        Log::Warning("preferences file unreadable, using defaults");
        store.clear();
      }
    }
    Loaded() = std::move(store);
  }
  return *Loaded();
}

std::optional<Value> Find(const std::string& key) {
  auto& v = Values();
  if (auto it = v.find(key); it != v.end()) return it->second;
  if (auto it = Defaults().find(key); it != Defaults().end()) return it->second;
  return std::nullopt;
}
}  // namespace

bool Preferences::Parse(const std::string& text, Store& out) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return false;
  for (auto& [k, v] : json.items()) {
    if (v.is_number_unsigned()) {
      const auto u = v.get<unsigned long long>();
      if (u > static_cast<unsigned long long>(INT32_MAX)) return false;
      out[k] = static_cast<int>(u);
    } else if (v.is_number_integer()) {
      auto n = v.get<long long>();
      if (n < INT32_MIN || n > INT32_MAX) return false;
      out[k] = static_cast<int>(n);
    } else if (v.is_string()) {
      out[k] = v.get<std::string>();
    } else {
      return false;
    }
  }
  return true;
}

int Preferences::GetInt(const std::string& key) {
  auto v = Find(key);
  if (v)
    if (auto* i = std::get_if<int>(&*v)) return *i;
  return 0;
}
int Preferences::GetInt(const std::string& key, int fallback) {
  auto it = Values().find(key);
  if (it != Values().end()) {
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
  }
  return fallback;
}

std::string Preferences::GetString(const std::string& key) {
  auto v = Find(key);
  if (v)
    if (auto* s = std::get_if<std::string>(&*v)) return *s;
  return "";
}
std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
  auto it = Values().find(key);
  if (it != Values().end())
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

bool Preferences::HasKey(const std::string& key) { return Values().count(key) != 0; }
void Preferences::SetInt(const std::string& key, int value) { Values()[key] = value; }
void Preferences::SetString(const std::string& key, const std::string& value) { Values()[key] = value; }
void Preferences::DeleteKey(const std::string& key) { Values().erase(key); }

bool Preferences::Save() {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (auto& [k, v] : Values()) {
    if (auto* i = std::get_if<int>(&v))
      json[k] = *i;
    else
      json[k] = std::get<std::string>(v);
  }
  return FileSystem::WriteFileAtomic(FilePath(), json.dump());
}

void Preferences::Reload() { Loaded().reset(); }

Store Preferences::All() {
  Store all = Defaults();
  for (auto& [k, v] : Values()) all[k] = v;
  return all;
}

}  // namespace engine
