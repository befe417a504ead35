#pragma once
#include <memory>
#include <string>
#include <vector>

#include "puzzle/PuzzleTypes.h"

namespace stowlark {

// One special effect of a small level, parsed from the row's text; the
// kinds are told apart by their class.
struct ISpecialEffect {
  explicit ISpecialEffect(std::string type) : EffectType(std::move(type)) {}
  virtual ~ISpecialEffect() = default;
  std::string EffectType;
};

struct NormalEffect : ISpecialEffect {
  NormalEffect() : ISpecialEffect("Normal") {}
};

// Some generated tiles arrive face down: a box's batch does when its draw
// is at least Probability.
struct StumblingBlock : ISpecialEffect {
  explicit StumblingBlock(float probability) : ISpecialEffect("StumblingBlock"), Probability(probability) {}
  float Probability = 0;
};

// The bad cat swaps two tiles every Intervals generations.
struct BadDog : ISpecialEffect {
  explicit BadDog(int intervals) : ISpecialEffect("BadDog"), Intervals(intervals) {}
  int Intervals = 0;
};

// The undo prop, the shuffle prop or both cannot be used.
struct PropBan : ISpecialEffect {
  explicit PropBan(stowlark::PropBandType type) : ISpecialEffect("PropBan"), PropBandType(type) {}
  stowlark::PropBandType PropBandType = stowlark::PropBandType::BackProp;
};

using SpecialEffectList = std::vector<std::shared_ptr<ISpecialEffect>>;

// Parses a SpecialEffects text: entries separated by ",", each "Normal" or
// key=value with the keys stumblingblock, baddog and propban (any letter
// case, spaces ignored). Unknown entries and values that do not parse are
// skipped.
SpecialEffectList ParseSpecialEffects(const std::string& text);

}  // namespace stowlark
