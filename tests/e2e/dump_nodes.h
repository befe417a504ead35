#pragma once
// Reading the script driver's dumps and the packaged tables beside the
// game binary.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace dumpnodes {

// The node of a `nodes` dump whose path ends with "/name".
inline const nlohmann::json* NodeNamed(const nlohmann::json& nodes, const std::string& name) {
  for (const auto& n : nodes) {
    const std::string path = n["path"];
    if (path.size() > name.size() && path.compare(path.size() - name.size() - 1, name.size() + 1, "/" + name) == 0)
      return &n;
  }
  return nullptr;
}

// A table as packaged beside the binary (null when unreadable).
inline nlohmann::json PackagedTable(const std::string& name) {
  std::ifstream in(std::filesystem::path(STOWLARK_BINARY).parent_path() / "assets" / "tables" / (name + ".json"));
  return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace dumpnodes
