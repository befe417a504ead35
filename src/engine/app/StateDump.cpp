/*
 * Keeps named providers in one process-wide list and calls them on request to fill a JSON object.
 * The list is a function-local static, created at first use, so a section can be registered even
 * while other statics are still being constructed.
 */
#include "engine/app/StateDump.h"

#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

namespace engine {
namespace {
std::vector<std::pair<std::string, StateDump::Provider>>& Sections() {
  static std::vector<std::pair<std::string, StateDump::Provider>> sections;
  return sections;
}
}  // namespace

void StateDump::Register(const std::string& section, Provider provider) {
  for (auto& [name, p] : Sections()) {
    if (name == section) {
      p = std::move(provider);
      return;
    }
  }
  Sections().emplace_back(section, std::move(provider));
}

void StateDump::Unregister(const std::string& section) {
  std::erase_if(Sections(), [&](const auto& s) { return s.first == section; });
}

nlohmann::ordered_json StateDump::Build() {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  // A copy: a provider may register sections of its own.
  const auto sections = Sections();
  // A section whose provider is empty still gets its key, with the value null.
  for (auto& [name, provider] : sections) out[name] = provider ? provider() : nullptr;
  return out;
}

void StateDump::Clear() { Sections().clear(); }

}  // namespace engine
