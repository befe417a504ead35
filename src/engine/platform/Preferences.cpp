/*
 * Keeps the preferences as one in-memory map of ints and strings, read from prefs.json at first
 * use and written back whole by Save(). Setters and DeleteKey() change only memory until then.
 * Declared defaults live in a separate map, so they are not written to the file unless a key is
 * also set. A third set remembers the keys set in this process, which Save() needs to tell known
 * keys from unknown ones.
 */
#include "engine/platform/Preferences.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <vector>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {
using Value = std::variant<int, std::string>;
using Store = std::map<std::string, Value>;

// The keys the game's layers declare, with their defaults.
Store& Defaults() {
  static Store defaults;
  return defaults;
}

// Keys set in this process: never dropped as unknown.
std::set<std::string>& Touched() {
  static std::set<std::string> keys;
  return keys;
}

// How much the keys that no layer declares and nothing set may hold before
// they are dropped (a file stuffed with them is not rewritten at every save).
constexpr size_t kUnknownBudget = 16 * 1024;

// Empty means not read yet; Reload() empties it again so that the next access reads the file.
std::optional<Store>& Loaded() {
  static std::optional<Store> store;
  return store;
}

std::filesystem::path FilePath() { return Paths::DataDir() / "prefs.json"; }

// Moves a preferences file that could not be used whole aside, under a
// name no other aside file has.
void SetAside(const std::filesystem::path& path, const std::string& reason) {
  const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch()).count();
  const std::string stem = path.filename().string() + ".corrupt-" + std::to_string(stamp);
  auto aside = path.parent_path() / stem;
  std::error_code ec;
  // rename would replace an existing file, so a free name is searched: the plain stamp first, then
  // "-2", "-3" and so on. symlink_status does not follow links, so a dangling link also counts as
  // taken.
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
    aside = path.parent_path() / (stem + "-" + std::to_string(n));
  std::filesystem::rename(path, aside, ec);
  Log::Warning("preferences file " + reason + "; moved aside as " + aside.filename().string() +
               (ec ? " failed: " + ec.message() : ""));
}

// The file, else its last good copy, else nothing (the defaults). Good
// keys are kept when others hold values of no known kind.
Store LoadStore() {
  const auto path = FilePath();
  std::error_code ec;
  // A missing file is the normal first start: no warning, and the previous copy is not consulted.
  // A dangling link does count as present and is set aside below.
  if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return {};
  Store store;
  std::vector<std::string> rejected;
  const auto text = FileSystem::ReadFile(path);
  if (text && Preferences::Parse(*text, store, &rejected)) {
    if (rejected.empty()) return store;
    std::string keys;
    for (auto& k : rejected) keys += (keys.empty() ? "" : ", ") + k;
    // The original is moved away before the good keys are used, because the next Save() writes
    // only those and the rejected values would be lost.
    SetAside(path, "holds values that are neither int nor string (" + keys + "); the other keys are kept");
    return store;
  }
  SetAside(path, text ? "is not a JSON object" : "is " + FileSystem::Describe(path) + ", not a readable file");
  store.clear();
  rejected.clear();
  // The earlier copy may also hold rejected values; its usable keys are taken without setting that
  // file aside.
  if (auto previous = FileSystem::ReadFile(FileSystem::PreviousCopy(path));
      previous && Preferences::Parse(*previous, store, &rejected)) {
    Log::Warning("preferences: using the last good copy");
    return store;
  }
  Log::Warning("preferences: using the defaults");
  return {};
}

Store& Values() {
  if (!Loaded()) Loaded() = LoadStore();
  return *Loaded();
}

// A stored value hides the declared default even when its type differs. The getters do not
// convert, so a stored string read by GetInt(key) gives 0.
std::optional<Value> Find(const std::string& key) {
  auto& v = Values();
  if (auto it = v.find(key); it != v.end()) return it->second;
  if (auto it = Defaults().find(key); it != Defaults().end()) return it->second;
  return std::nullopt;
}
}  // namespace

bool Preferences::Parse(const std::string& text, Store& out, std::vector<std::string>* rejected) {
  // Called without exceptions: bad JSON comes back as a discarded value. On a false return `out`
  // has not been touched; on success keys are added to what it already holds.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return false;
  for (auto& [k, v] : json.items()) {
    // Must come before the signed test, which is also true for unsigned numbers; a huge one could
    // turn negative when read as long long. So 2147483647 is kept and 2147483648 rejected.
    if (v.is_number_unsigned()) {
      const auto u = v.get<unsigned long long>();
      if (u <= static_cast<unsigned long long>(INT32_MAX)) {
        out[k] = static_cast<int>(u);
        continue;
      }
    } else if (v.is_number_integer()) {
      const auto n = v.get<long long>();
      if (n >= INT32_MIN && n <= INT32_MAX) {
        out[k] = static_cast<int>(n);
        continue;
      }
    } else if (v.is_string()) {
      out[k] = v.get<std::string>();
      continue;
    }
    // Reached by numbers outside int's range, fractions, booleans, null, arrays and nested
    // objects.
    if (rejected) rejected->push_back(k);
  }
  return true;
}

int Preferences::GetInt(const std::string& key) {
  auto v = Find(key);
  if (v)
    if (auto* i = std::get_if<int>(&*v)) return *i;
  return 0;
}
// Unlike the one-argument form, this looks only at stored values: the caller's fallback is used
// even if a default was declared.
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

// A key that is only declared does not count as present.
bool Preferences::HasKey(const std::string& key) { return Values().count(key) != 0; }
void Preferences::SetInt(const std::string& key, int value) {
  // Marks the key as known, so Save() does not drop it even if no layer declares it.
  Touched().insert(key);
  Values()[key] = value;
}
void Preferences::SetString(const std::string& key, const std::string& value) {
  Touched().insert(key);
  Values()[key] = value;
}
// A declared default shows through again afterwards.
void Preferences::DeleteKey(const std::string& key) { Values().erase(key); }

bool Preferences::Save() {
  size_t unknown = 0;
  auto isUnknown = [](const std::string& k) { return !Defaults().count(k) && !Touched().count(k); };
  // Counts key plus value bytes, with 8 for an int: a 4-letter key holding 100 characters adds
  // 104.
  for (auto& [k, v] : Values())
    if (isUnknown(k)) unknown += k.size() + (std::holds_alternative<std::string>(v) ? std::get<std::string>(v).size() : 8);
  // All or nothing: up to 16384 bytes the unknown keys are written back unchanged, and one byte
  // more drops every one of them.
  if (unknown > kUnknownBudget) {
    Log::Warning("preferences: dropped " + std::to_string(unknown) + " bytes of keys no part of the game knows");
    std::erase_if(Values(), [&](const auto& kv) { return isUnknown(kv.first); });
  }
  // Keeps insertion order, and the map is walked sorted, so the same values give the same text.
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  for (auto& [k, v] : Values()) {
    if (auto* i = std::get_if<int>(&v))
      json[k] = *i;
    else
      json[k] = std::get<std::string>(v);
  }
  // Asks for the previous file to be kept, which is what LoadStore() turns to when the main one is
  // unusable.
  return FileSystem::WriteFileAtomic(FilePath(), json.dump(), FileSystem::KeepPrevious::Yes);
}

// Changes not yet saved are lost, while the declarations stay.
void Preferences::Reload() {
  Loaded().reset();
  Touched().clear();
}

void Preferences::Declare(const std::string& key, int defaultValue) { Defaults()[key] = defaultValue; }
void Preferences::Declare(const std::string& key, const std::string& defaultValue) { Defaults()[key] = defaultValue; }
void Preferences::ClearDeclarations() { Defaults().clear(); }

Store Preferences::All() {
  // Starts from the defaults and lets stored values overwrite them, so each key appears once.
  Store all = Defaults();
  for (auto& [k, v] : Values()) all[k] = v;
  return all;
}

}  // namespace engine
