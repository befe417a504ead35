/*
 * Two parts of the play model are covered: the settings that InitEffect derives from a row's
 * effect text, and the choice of boxes the bad cat may use. Both run on a bare StoragePlaySystem
 * without the puzzle fixture. The settings tests go through Select, and the box tests fill TidyBox
 * directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "puzzle/StoragePlaySystem.h"
#include "BoardKinds.h"

namespace stowlark {
namespace {

struct Settings {
  bool stumbling;
  float probability;
  bool cat;
  int intervals;
  bool ban;
  PropBandType banType;
};

Settings Read(const StoragePlaySystem& m) {
  return {m.StumblingBlock, m.StumblingProbability, m.BadCat, m.BadCatIntervals, m.PropBan, m.propBanType};
}

// The row's text is handed over first, because InitEffect turns the effects held there into the
// model's fields.
void Select(StoragePlaySystem& model, const std::string& effects) {
  StorageItemLevelConfig row;
  row.SpecialEffects = effects;
  model.CurrentStorageItemConfigEffect.SetStorageItemLevelConfigEffect(row);
  model.InitEffect();
}

// The BadDog effect sets the BadCat fields. When an effect is given twice the last one wins, so
// "BadDog=3, BadDog=6" leaves an interval of 6. The ban type is BackProp even without a ban, so it
// means something only while PropBan is true.
TEST(EffectSettings, DerivedFromTheRowsEffects) {
  struct Case {
    const char* text;
    Settings expected;
  };
  const Case cases[] = {
      {"", {false, 0, false, 0, false, PropBandType::BackProp}},
      {"Normal", {false, 0, false, 0, false, PropBandType::BackProp}},
      {"StumblingBlock=0.7", {true, 0.7f, false, 0, false, PropBandType::BackProp}},
      {"BadDog=5, PropBan=RefreshProp", {false, 0, true, 5, true, PropBandType::RefreshProp}},
      {"stumblingblock = 0.5 ,, BADDOG=3", {true, 0.5f, true, 3, false, PropBandType::BackProp}},
      {"BadDog=3, BadDog=6", {false, 0, true, 6, false, PropBandType::BackProp}},
      {"PropBan=2", {false, 0, false, 0, true, PropBandType::AllProps}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    StoragePlaySystem model;
    Select(model, c.text);
    auto s = Read(model);
    EXPECT_EQ(s.stumbling, c.expected.stumbling);
    EXPECT_FLOAT_EQ(s.probability, c.expected.probability);
    EXPECT_EQ(s.cat, c.expected.cat);
    EXPECT_EQ(s.intervals, c.expected.intervals);
    EXPECT_EQ(s.ban, c.expected.ban);
    EXPECT_EQ(s.banType, c.expected.banType);
  }
}

// The same model is used twice, so anything left over from the first text would show after the
// empty one.
TEST(EffectSettings, ALevelWithoutEffectsClearsTheCat) {
  StoragePlaySystem model;
  Select(model, "BadDog=4, StumblingBlock=0.6, PropBan=AllProps");
  ASSERT_TRUE(model.BadCat);
  Select(model, "");
  EXPECT_FALSE(model.BadCat);
  EXPECT_FALSE(model.StumblingBlock);
  EXPECT_FALSE(model.PropBan);
  EXPECT_EQ(model.BadCatIntervals, 0);
}

// AllProps bans both props, and a type may be given by name or by number, as "1" for RefreshProp.
// An unknown name bans nothing.
TEST(EffectSettings, BannedProps) {
  struct Case {
    const char* text;
    bool back;
    bool refresh;
  };
  const Case cases[] = {{"PropBan=allprops", true, true},
                        {"PropBan=BackProp", true, false},
                        {"PropBan=1", false, true},
                        {"PropBan=xyz", false, false}};
  for (const auto& c : cases) {
    StoragePlaySystem model;
    Select(model, c.text);
    EXPECT_EQ(model.IsPropBanned(PropBandType::BackProp), c.back) << c.text;
    EXPECT_EQ(model.IsPropBanned(PropBandType::RefreshProp), c.refresh) << c.text;
  }
}

// Only boxes in state Unlocked that hold tiles count, so even PayUnlocked is left out. A box is
// skipped if a face-down tile lies under its top, or if an earlier usable box shows the same top
// kind. In the first case box 1 repeats the 4 of box 0 and box 2 has -9 under its 3; as box 2 was
// skipped, its 3 does not block box 3.
TEST(BadCatBoxes, Table) {
  struct Box {
    Kinds kinds;
    BoxState state = BoxState::Unlocked;
  };
  struct Case {
    const char* name;
    std::vector<Box> boxes;
    std::vector<int> usable;
  };
  const std::vector<Case> cases = {
      {"repeated top kind and a face-down tile below a top",
       {{{1, 4}}, {{4}}, {{2, -9, 3}}, {{5, 3}}},
       {0, 3}},
      {"empty and closed boxes are left out",
       {{{}}, {{2}, BoxState::ToUnLocked}, {{3}}, {{4}, BoxState::PayUnlocked}, {{5}}},
       {2, 4}},
      {"a face-down bottom below a single tile above it does not count", {{{-1, 2}}, {{-3}}}, {1}},
      {"a lone face-down tile counts", {{{-3}}, {{3}}}, {0}},
      {"no boxes", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StoragePlaySystem model;
    for (const auto& b : c.boxes) model.TidyBox.push_back(MakeBox(b.kinds, b.state));
    EXPECT_EQ(model.GetBadCatCanMoveBoxID(), c.usable);
  }
}

}  // namespace
}  // namespace stowlark
