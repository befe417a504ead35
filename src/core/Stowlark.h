#pragma once
#include <functional>
#include <memory>

#include "engine/framework/Architecture.h"

namespace stowlark {

// The places of the systems in the registration order.
enum class SystemSlot {
  PlayerDataSystem = 1,
  LevelSystem,
  StoragePlaySystem,
  UIViewSystem,
  IllustratedSystem,
  ShopSystem,
  CuePropTimeSystem,
  FitmentDataSystem,
  FitmentLevelDataSystem,
  GuideSystem,
};

// The architecture root: creates every system and the storage utility on
// first use, registers them in a fixed order and initialises them in that
// order. Layers above the core provide their systems through factories,
// installed before the first use.
class Stowlark : public engine::Architecture {
 public:
  // The one instance, created (and initialised) on first access.
  static Stowlark& Interface();

  // Registers the system of a later layer in its place of the order.
  using Factory = std::function<void(Stowlark&)>;
  static void SetFactory(SystemSlot slot, Factory factory);

  // Tests only: forget the instance so that the next access builds a fresh
  // one (factories stay installed).
  static void ResetForTests();

  static bool Exists();

 private:
  Stowlark() = default;
  void Build();
};

}  // namespace stowlark
