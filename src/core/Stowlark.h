#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/framework/Architecture.h"

namespace stowlark {

// The architecture root: creates every system and the storage utility on
// first use, registers them in a fixed order and initialises them in that
// order. The core registers its own player and level systems first; the
// layers above provide theirs through factories installed before the first
// use, and the app's entry names the order of those (SetOrder).
class Stowlark : public engine::Architecture {
 public:
  // The one instance, created (and initialised) on first access.
  static Stowlark& Interface();

  // Registers the system T of a later layer; a null factory leaves it out.
  // Setting it again replaces it in its place.
  using Factory = std::function<void(Stowlark&)>;
  template <typename T>
  static void SetFactory(Factory factory) {
    SetFactory(std::type_index(typeid(T)), std::move(factory));
  }
  // The factory that registers a default-built T.
  template <typename T>
  static void Provide() {
    SetFactory<T>([](Stowlark& s) { s.RegisterSystem<T>(std::make_unique<T>()); });
  }

  // The order in which the systems of the later layers are registered and
  // initialised; systems it does not name follow, in the order their
  // factories were first set.
  static void SetOrder(std::vector<std::type_index> order);

  // Tests only: forget the instance so that the next access builds a fresh
  // one (factories and the order stay installed).
  static void ResetForTests();

  static bool Exists();

 private:
  Stowlark() = default;
  static void SetFactory(std::type_index type, Factory factory);
  void Build();
};

}  // namespace stowlark
