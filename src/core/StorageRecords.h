/*
 * Turns stored text into typed records and back through JSON. A table is read straight from the
 * package, while a save is looked for in its own file, then in its last good copy and then, unless
 * it is TidyBox, in the packaged table of the same name. Saving runs the other way: the records
 * are dumped to text, and the storage's text methods write it.
 */
#pragma once
// IStorage's record I/O: packaged tables and saves as records, through
// JSON. Included by the files that load or save records.
#include <nlohmann/json.hpp>

#include "core/IStorage.h"
#include "core/JsonRecord.h"
#include "engine/platform/Log.h"

namespace stowlark {

template <typename T>
std::optional<T> IStorage::Load(const std::string& fileName) {
  auto text = LoadTableText(fileName);
  if (!text) return std::nullopt;
  try {
    return Json::parse(*text).get<T>();
  } catch (const std::exception& e) {
    engine::Log::Error("table " + fileName + " does not parse: " + e.what());
    return std::nullopt;
  }
}

// Unlike Load, which logs an unparsable table and returns nothing, this ends in a TableError when
// the table is missing or malformed.
template <typename T>
T IStorage::LoadTable(const std::string& fileName) {
  auto text = LoadTableText(fileName);
  if (!text) throw TableError("packaged table \"" + fileName + "\" is missing");
  try {
    return Json::parse(*text).get<T>();
  } catch (const std::exception& e) {
    throw TableError("packaged table \"" + fileName + "\" is malformed: " + e.what());
  }
}

template <typename T>
std::optional<T> IStorage::LoadPlayerData(const std::string& fileName) {
  if (auto text = LoadSaveText(fileName)) {
    std::string error;
    if (auto value = Parse<T>(*text, error)) return value;
    // The file is moved away before the copy is tried, so a later save does not push the bad text
    // into the last good copy's place.
    SetAsideCorrupt(fileName, error);
  }
  if (auto previous = LoadPreviousSaveText(fileName)) {
    std::string error;
    if (auto value = Parse<T>(*previous, error)) {
      engine::Log::Warning("save file " + fileName + ": using its last good copy");
      return value;
    }
    engine::Log::Error("save file " + fileName + ": the last good copy does not parse either (" + error + ")");
  }
  // Without a usable save, TidyBox yields nothing; other names start from the packaged records.
  if (fileName == "TidyBox") return std::nullopt;
  return Load<T>(fileName);
}

template <typename T>
std::optional<T> IStorage::Parse(const std::string& text, std::string& error) {
  try {
    const Json json = Json::parse(text);
    if (json.is_null()) {
      error = "holds null instead of records";
      return std::nullopt;
    }
    return json.get<T>();
  } catch (const std::exception& e) {
    error = e.what();
    return std::nullopt;
  }
}

template <typename T>
bool IStorage::SavePlayerData(const std::string& fileName, const T& data) {
  return SaveText(fileName, Json(data).dump());
}

template <typename T>
bool IStorage::Save(const std::string& fileName, const T& data) {
  return SaveTableText(fileName, Json(data).dump());
}

}  // namespace stowlark
