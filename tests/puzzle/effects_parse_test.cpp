/*
 * Parses effect texts from the level table and compares the results as readable strings. Parse
 * runs ParseSpecialEffects and turns each effect into one line with Describe, so a failed case
 * prints the kind and value of each effect. Broken entries are expected to vanish without
 * affecting their neighbours.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle/SpecialEffects.h"

namespace stowlark {
namespace {

// A parsed effect written back as "Kind(value)" so cases read as one line.
std::string Describe(const ISpecialEffect& e) {
  if (auto* s = dynamic_cast<const StumblingBlock*>(&e)) return "StumblingBlock(" + std::to_string(s->Probability) + ")";
  if (auto* d = dynamic_cast<const BadDog*>(&e)) return "BadDog(" + std::to_string(d->Intervals) + ")";
  if (auto* p = dynamic_cast<const PropBan*>(&e)) return std::string("PropBan(") + PropBandTypeName(p->PropBandType) + ")";
  if (dynamic_cast<const NormalEffect*>(&e)) return "Normal";
  return "?";
}

std::vector<std::string> Parse(const std::string& text) {
  std::vector<std::string> out;
  for (const auto& e : ParseSpecialEffects(text)) out.push_back(Describe(*e));
  return out;
}

// Floats go through std::to_string here just as in Describe, so equal values give equal text.
std::string P(float v) { return "StumblingBlock(" + std::to_string(v) + ")"; }

// Names match in any letter case and blanks around them are ignored. A missing value, an unknown
// name or a number of the wrong form drops that entry only: "BadDog=2.5" is not cut to 2. Repeated
// effects are all kept in order, which leaves the choice between them to the caller.
TEST(SpecialEffectsParse, Examples) {
  struct Case {
    std::string text;
    std::vector<std::string> effects;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"StumblingBlock=0.7", {P(0.7f)}},
      {"BadDog=5, PropBan=RefreshProp", {"BadDog(5)", "PropBan(RefreshProp)"}},
      {"Normal", {"Normal"}},
      {"  nORMAL ", {"Normal"}},
      {"stumblingblock = 0.5 ,, BADDOG=3", {P(0.5f), "BadDog(3)"}},
      {"PropBan=allprops", {"PropBan(AllProps)"}},
      {"PropBan=2", {"PropBan(AllProps)"}},
      {"PropBan=0", {"PropBan(BackProp)"}},
      {"PropBan=xyz", {}},
      {"PropBan=7", {}},
      {"BadDog", {}},
      {"BadDog=", {}},
      {"BadDog=2.5", {}},
      {"StumblingBlock=0,5", {P(0.0f)}},  // the comma splits it; "5" alone is no entry
      {"StumblingBlock=abc, Shiny=1, BadDog=4", {"BadDog(4)"}},
      {"BadDog=3, BadDog=6", {"BadDog(3)", "BadDog(6)"}},
      {" , ,", {}},
      {"StumblingBlock=1, Normal", {P(1.0f), "Normal"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.text), c.effects) << '"' << c.text << '"';
}

TEST(SpecialEffectsParse, EffectTypeNamesTheClass) {
  auto effects = ParseSpecialEffects("Normal, StumblingBlock=0.2, BadDog=1, PropBan=BackProp");
  ASSERT_EQ(effects.size(), 4u);
  EXPECT_EQ(effects[0]->EffectType(), "Normal");
  EXPECT_EQ(effects[1]->EffectType(), "StumblingBlock");
  EXPECT_EQ(effects[2]->EffectType(), "BadDog");
  EXPECT_EQ(effects[3]->EffectType(), "PropBan");
}

}  // namespace
}  // namespace stowlark
