#pragma once
#include <optional>
#include <stdexcept>
#include <string>

#include "core/JsonRecord.h"
#include "engine/framework/Architecture.h"
#include "engine/platform/Log.h"

namespace stowlark {

// A packaged table that is missing or malformed: start-up stops with this
// message, which names the table.
class TableError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads packaged tables and reads/writes the encrypted save files. Generic
// over the record list type the caller names.
class IStorage : public engine::Utility {
 public:
  // The packaged table NAME.json as text; nothing when it cannot be read.
  virtual std::optional<std::string> LoadTableText(const std::string& fileName) = 0;
  // The save file's decoded JSON text, or nothing when there is no usable
  // save (a corrupt one has been set aside).
  virtual std::optional<std::string> LoadSaveText(const std::string& fileName) = 0;
  // Encrypts and writes the text atomically; false when the write failed.
  virtual bool SaveText(const std::string& fileName, const std::string& jsonText) = 0;
  // Writes encrypted text into the packaged-tables folder.
  virtual bool SaveTableText(const std::string& fileName, const std::string& jsonText) = 0;
  // Moves a save that decodes but does not parse aside.
  virtual void SetAsideCorrupt(const std::string& fileName, const std::string& reason) = 0;
  // The decoded text of the save's previous good copy (the file the last
  // save replaced); nothing when there is none or it does not decode.
  virtual std::optional<std::string> LoadPreviousSaveText(const std::string& fileName) = 0;
  // Makes every save made so far durable before returning (the process may
  // be killed next); false when a write failed. Saves written as they are
  // made leave nothing to do.
  virtual bool Flush() { return true; }

  // The packaged table, or nothing when it is missing or does not parse.
  template <typename T>
  std::optional<T> Load(const std::string& fileName) {
    auto text = LoadTableText(fileName);
    if (!text) return std::nullopt;
    try {
      return Json::parse(*text).get<T>();
    } catch (const std::exception& e) {
      engine::Log::Error("table " + fileName + " does not parse: " + e.what());
      return std::nullopt;
    }
  }

  // The packaged table; throws TableError naming it when missing or malformed.
  template <typename T>
  T LoadTable(const std::string& fileName) {
    auto text = LoadTableText(fileName);
    if (!text) throw TableError("packaged table \"" + fileName + "\" is missing");
    try {
      return Json::parse(*text).get<T>();
    } catch (const std::exception& e) {
      throw TableError("packaged table \"" + fileName + "\" is malformed: " + e.what());
    }
  }

  // The save file, else its previous good copy, else the packaged table of
  // that name ("TidyBox": nothing). Which one was used is logged.
  template <typename T>
  std::optional<T> LoadPlayerData(const std::string& fileName) {
    if (auto text = LoadSaveText(fileName)) {
      std::string error;
      if (auto value = Parse<T>(*text, error)) return value;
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
    if (fileName == "TidyBox") return std::nullopt;
    return Load<T>(fileName);
  }

  // Parses save text as T; nothing, with the reason, when it does not fit.
  template <typename T>
  static std::optional<T> Parse(const std::string& text, std::string& error) {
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

  // Writes the records as the encrypted save file; false when it failed.
  template <typename T>
  bool SavePlayerData(const std::string& fileName, const T& data) {
    return SaveText(fileName, Json(data).dump());
  }

  // Writes the records, encrypted, into the packaged-tables folder.
  template <typename T>
  bool Save(const std::string& fileName, const T& data) {
    return SaveTableText(fileName, Json(data).dump());
  }
};

}  // namespace stowlark
