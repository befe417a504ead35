#pragma once
#include <optional>
#include <stdexcept>
#include <string>

#include "core/JsonRecord.h"
#include "engine/framework/Architecture.h"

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

  // Record I/O over the text operations above. Defined in
  // core/StorageRecords.h, which the files that call them include (they
  // parse JSON; this header only names it).

  // The packaged table, or nothing when it is missing or does not parse.
  template <typename T>
  std::optional<T> Load(const std::string& fileName);

  // The packaged table; throws TableError naming it when missing or malformed.
  template <typename T>
  T LoadTable(const std::string& fileName);

  // The save file, else its previous good copy, else the packaged table of
  // that name ("TidyBox": nothing). Which one was used is logged.
  template <typename T>
  std::optional<T> LoadPlayerData(const std::string& fileName);

  // Parses save text as T; nothing, with the reason, when it does not fit.
  template <typename T>
  static std::optional<T> Parse(const std::string& text, std::string& error);

  // Writes the records as the encrypted save file; false when it failed.
  template <typename T>
  bool SavePlayerData(const std::string& fileName, const T& data);

  // Writes the records, encrypted, into the packaged-tables folder.
  template <typename T>
  bool Save(const std::string& fileName, const T& data);
};

}  // namespace stowlark
