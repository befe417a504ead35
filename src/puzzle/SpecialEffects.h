#pragma once
#include <memory>
#include <string>
#include <vector>

#include "puzzle/ISpecialEffect.h"
#include "puzzle/PuzzleTypes.h"

namespace stowlark {

// No effect.
class NormalEffect : public ISpecialEffect {
 public:
  std::string EffectType() const override { return "Normal"; }
};

// Some generated tiles arrive face down: a box's batch does when its draw
// is at least Probability.
class StumblingBlock : public ISpecialEffect {
 public:
  explicit StumblingBlock(float probability) : Probability(probability) {}
  std::string EffectType() const override { return "StumblingBlock"; }
  float Probability = 0;
};

// The bad cat swaps two tiles every Intervals generations.
class BadDog : public ISpecialEffect {
 public:
  explicit BadDog(int intervals) : Intervals(intervals) {}
  std::string EffectType() const override { return "BadDog"; }
  int Intervals = 0;
};

// The undo prop, the shuffle prop or both cannot be used.
class PropBan : public ISpecialEffect {
 public:
  explicit PropBan(stowlark::PropBandType type) : PropBandType(type) {}
  std::string EffectType() const override { return "PropBan"; }
  stowlark::PropBandType PropBandType = stowlark::PropBandType::BackProp;
};

using SpecialEffectList = std::vector<std::shared_ptr<ISpecialEffect>>;

// Parses a SpecialEffects text: entries separated by ",", each "Normal" or
// key=value with the keys stumblingblock, baddog and propban (any letter
// case, spaces ignored). Unknown entries and values that do not parse are
// skipped.
SpecialEffectList ParseSpecialEffects(const std::string& text);

}  // namespace stowlark
