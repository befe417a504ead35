#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The key-value preference store: int and string values in a plain JSON
// file "prefs.json" in the data folder. Each game layer declares its keys
// with their defaults; Save() writes the file atomically.
class Preferences {
 public:
  static int GetInt(const std::string& key);
  static int GetInt(const std::string& key, int fallback);
  static std::string GetString(const std::string& key);
  static std::string GetString(const std::string& key, const std::string& fallback);
  static bool HasKey(const std::string& key);
  static void SetInt(const std::string& key, int value);
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  // Writes the store to disk; false when the write failed (logged).
  static bool Save();

  // Forgets the loaded values so the next access reads the file again
  // (a new data folder, or a test's restart).
  static void Reload();

  // Declares a key and the value it reads as while unset.
  static void Declare(const std::string& key, int defaultValue);
  static void Declare(const std::string& key, const std::string& defaultValue);
  // Forgets every declaration (tests).
  static void ClearDeclarations();

  // Every key with its value, explicit or default (for the state dump).
  static std::map<std::string, std::variant<int, std::string>> All();

  // Parses the file's text; false when it is not a JSON object (the reader
  // then sets the file aside and takes its last good copy, else the
  // defaults). Values that are neither an int nor a string are left out
  // and their keys listed in `rejected`.
  static bool Parse(const std::string& text, std::map<std::string, std::variant<int, std::string>>& out,
                    std::vector<std::string>* rejected = nullptr);
};

}  // namespace engine
