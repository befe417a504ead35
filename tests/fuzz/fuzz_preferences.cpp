// The preferences file reader: any text parses or is rejected; a parsed
// store written back reads the same again.
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::variant<int, std::string>> store;
  if (!engine::Preferences::Parse(text, store)) return 0;
  nlohmann::ordered_json again = nlohmann::ordered_json::object();
  for (auto& [k, v] : store) {
    if (auto* i = std::get_if<int>(&v))
      again[k] = *i;
    else
      again[k] = std::get<std::string>(v);
  }
  std::map<std::string, std::variant<int, std::string>> reread;
  if (!engine::Preferences::Parse(again.dump(), reread) || reread != store) std::abort();
  return 0;
}
