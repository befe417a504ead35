/*
 * Builds the single architecture instance on first access and hands out the same one afterwards.
 * Factories and their order are kept outside the instance, so they can be set before it exists and
 * survive a reset. Building registers the core systems, then the ordered factories, then the
 * remaining ones and the storage, and only then initialises everything.
 */
#include "core/Stowlark.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/LevelSystem.h"
#include "core/PlayerDataSystem.h"
#include "core/StorageSystem.h"
#include "engine/platform/FileSystem.h"

namespace stowlark {
namespace {
std::unique_ptr<Stowlark>& Instance() {
  static std::unique_ptr<Stowlark> instance;
  return instance;
}
struct FactoryEntry {
  std::type_index type;
  Stowlark::Factory factory;
};
// In the order the factories were first set.
std::vector<FactoryEntry>& Factories() {
  static std::vector<FactoryEntry> factories;
  return factories;
}
std::vector<std::type_index>& Order() {
  static std::vector<std::type_index> order;
  return order;
}
bool& Building() {
  static bool building = false;
  return building;
}
}  // namespace

Stowlark& Stowlark::Interface() {
  auto& instance = Instance();
  if (!instance) {
    // Reached only while the instance is still null, as when a system calls back during the
    // clean-up of a failed build. Calls made from within Build get the instance already set.
    if (Building()) throw std::logic_error("Stowlark accessed while it is being built");
    Building() = true;
    try {
      // Whatever the systems write while they start is one change.
      engine::FileSystem::Change change;
      instance.reset(new Stowlark());
      instance->Build();
    } catch (...) {
      // A failed start-up must not leave a half-built architecture behind.
      instance.reset();
      // Cleared on failure too, so a later access can try again.
      Building() = false;
      throw;
    }
    Building() = false;
  }
  return *instance;
}

void Stowlark::Build() {
  RegisterSystem<PlayerDataSystem>(std::make_unique<PlayerDataSystem>());
  RegisterSystem<LevelSystem>(std::make_unique<LevelSystem>());
  auto& factories = Factories();
  const auto& order = Order();
  auto build = [&](std::type_index type) {
    auto it = std::find_if(factories.begin(), factories.end(), [&](const FactoryEntry& e) { return e.type == type; });
    // A type named in the order without a factory, or with a null one, is skipped silently.
    if (it != factories.end() && it->factory) it->factory(*this);
  };
  for (const auto& type : order) build(type);
  for (const auto& entry : factories)
    if (std::find(order.begin(), order.end(), entry.type) == order.end()) build(entry.type);
  // Registered before InitAll, so the systems find the storage when they initialise.
  RegisterUtility<IStorage>(std::make_unique<StorageSystem>());
  InitAll();
}

void Stowlark::SetFactory(std::type_index type, Factory factory) {
  auto& factories = Factories();
  auto it = std::find_if(factories.begin(), factories.end(), [&](const FactoryEntry& e) { return e.type == type; });
  if (it != factories.end())
    it->factory = std::move(factory);
  else
    factories.push_back({type, std::move(factory)});
}

void Stowlark::SetOrder(std::vector<std::type_index> order) {
  // Looks for each type among those before it. A duplicate throws before the stored order is
  // touched, so the former order stays in force.
  for (size_t i = 0; i < order.size(); ++i)
    if (std::find(order.begin(), order.begin() + i, order[i]) != order.begin() + i)
      throw std::logic_error(std::string("system named twice in the order: ") + order[i].name());
  Order() = std::move(order);
}

void Stowlark::ResetForTests() { Instance().reset(); }

bool Stowlark::Exists() { return Instance() != nullptr; }

}  // namespace stowlark
