#pragma once
#include <string>

namespace stowlark {

// One parsed special effect of a small level. The concrete effects
// (NormalEffect, StumblingBlock, BadDog, PropBan) live in SpecialEffects.h;
// they are told apart by their class, EffectType is their text name.
class ISpecialEffect {
 public:
  virtual ~ISpecialEffect() = default;
  virtual std::string EffectType() const = 0;
};

}  // namespace stowlark
