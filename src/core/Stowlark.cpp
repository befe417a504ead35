/*
 * Builds the single architecture object on first access and hands out the same one afterwards.
 * Interface guards the construction and undoes it on failure, while Build registers the systems
 * slot by slot, adds the storage utility and initialises everything. Factories live apart from the
 * instance, so they can be set before it exists and outlast it.
 */
#include "core/Stowlark.h"

#include <map>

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
std::map<SystemSlot, Stowlark::Factory>& Factories() {
  static std::map<SystemSlot, Stowlark::Factory> factories;
  return factories;
}
bool& Building() {
  static bool building = false;
  return building;
}
}  // namespace

Stowlark& Stowlark::Interface() {
  auto& instance = Instance();
  if (!instance) {
    if (Building()) throw std::logic_error("Stowlark accessed while it is being built");
    Building() = true;
    try {
      // Whatever the systems write while they start is one change.
      engine::FileSystem::Change change;
      // Stored before Build runs, so a system that calls Interface while it starts gets this same
      // object.
      instance.reset(new Stowlark());
      instance->Build();
    } catch (...) {
      // A failed start-up must not leave a half-built architecture behind.
      instance.reset();
      // Cleared so that a later call can try the whole build again.
      Building() = false;
      throw;
    }
    Building() = false;
  }
  return *instance;
}

void Stowlark::Build() {
  // Relies on the slot values being consecutive, with GuideSystem last. A slot without a factory
  // is skipped.
  for (int s = static_cast<int>(SystemSlot::PlayerDataSystem); s <= static_cast<int>(SystemSlot::GuideSystem); ++s) {
    auto slot = static_cast<SystemSlot>(s);
    if (slot == SystemSlot::PlayerDataSystem) {
      RegisterSystem<PlayerDataSystem>(std::make_unique<PlayerDataSystem>());
    } else if (slot == SystemSlot::LevelSystem) {
      RegisterSystem<LevelSystem>(std::make_unique<LevelSystem>());
    } else if (auto it = Factories().find(slot); it != Factories().end() && it->second) {
      it->second(*this);
    }
  }
  // Must come before InitAll, because systems fetch the storage in their OnInit, as ShopSystem
  // does.
  RegisterUtility<IStorage>(std::make_unique<StorageSystem>());
  InitAll();
}

// Replaces any earlier factory of the slot and takes effect at the next build; an existing
// instance does not change.
void Stowlark::SetFactory(SystemSlot slot, Factory factory) { Factories()[slot] = std::move(factory); }

void Stowlark::ResetForTests() { Instance().reset(); }

bool Stowlark::Exists() { return Instance() != nullptr; }

}  // namespace stowlark
