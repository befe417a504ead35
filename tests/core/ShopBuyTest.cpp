/*
 * Checks that a purchase takes the price from the Coin slot and adds the row's quantity to the
 * prop's slot, or leaves both alone. The shop works on rows set by the fixture, while the slots
 * belong to the architecture's PlayerDataSystem, which is passed to each Buy call. The tests look
 * at the slot values, at the watchers of both slots, and at the file left by the first save.
 */
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "CoreFixture.h"
#include "core/JsonRecord.h"
#include "core/PlayerDataSystem.h"
#include "core/ShopSystem.h"

using stowlark::PlayerDataSystem;
using stowlark::PlayerType;
using stowlark::PropConfig;
using stowlark::ShopSystem;

namespace {

class ShopBuyTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    // The last two numbers of a row are price and quantity, and rows 0, 1 and 2 serve BackProp,
    // RefreshProp and CueCard. Buying BackProp with 500 coins and 1 in stock therefore leaves 400
    // coins and 3 in stock.
    shop_.SetPropConfig({PropConfig{0, "undo", "a", 100, 2}, PropConfig{1, "shuffle", "b", 150, 1},
                         PropConfig{2, "hint", "c", 200, 3600}});
  }
  PlayerDataSystem& Players() { return stowlark::Stowlark::Interface().GetSystem<PlayerDataSystem>(); }
  ShopSystem shop_;
};

TEST_F(ShopBuyTest, PaysThePriceAndAddsTheQuantityOrChangesNothing) {
  constexpr int kCap = PlayerDataSystem::kPurseCap;
  struct Case {
    const char* name;
    PlayerType prop;
    int coins, have;
    bool bought;
    int coinsAfter, haveAfter;
  };
  // A purchase is all or nothing: at kCap - 1 a quantity of 2 is refused outright, with no coins
  // taken, instead of being filled up to the cap.
  const Case cases[] = {
      {"plenty", PlayerType::BackProp, 500, 1, true, 400, 3},
      {"exactly the price", PlayerType::RefreshProp, 150, 0, true, 0, 1},
      {"one coin short", PlayerType::RefreshProp, 149, 0, false, 149, 0},
      {"no coins", PlayerType::CueCard, 0, 5, false, 0, 5},
      {"hint time by the row's seconds", PlayerType::CueCard, 250, 60, true, 50, 3660},
      {"room for exactly the quantity", PlayerType::BackProp, 100, kCap - 2, true, 0, kCap},
      {"no room for the whole quantity", PlayerType::BackProp, 100, kCap - 1, false, 100, kCap - 1},
  };
  for (const Case& c : cases) {
    auto& p = Players();
    p.Price(PlayerType::Coin).SetValue(c.coins);
    p.Price(c.prop).SetValue(c.have);
    EXPECT_EQ(shop_.Buy(c.prop, p), c.bought) << c.name;
    EXPECT_EQ(p.Value(PlayerType::Coin), c.coinsAfter) << c.name;
    EXPECT_EQ(p.Value(c.prop), c.haveAfter) << c.name;
  }
}

TEST_F(ShopBuyTest, WatchersOfBothSlotsHearOfAPurchase) {
  auto& p = Players();
  p.Price(PlayerType::Coin).SetValue(300);
  p.Price(PlayerType::BackProp).SetValue(0);
  // No slot takes the value -1 here, so a watcher that is never called shows up in the checks.
  int coinSeen = -1, propSeen = -1;
  auto a = p.Price(PlayerType::Coin).Register([&](const int& v) { coinSeen = v; });
  auto b = p.Price(PlayerType::BackProp).Register([&](const int& v) { propSeen = v; });
  ASSERT_TRUE(shop_.Buy(PlayerType::BackProp, p));
  EXPECT_EQ(coinSeen, 200);
  EXPECT_EQ(propSeen, 2);
  // The watchers write to locals of this test, and the slots outlive its body, so both are taken
  // off before it ends.
  a.UnRegister();
  b.UnRegister();
}

// A purchase cut short after its first save (the process killed) keeps
// both the price and the prop, never the one without the other.
TEST_F(ShopBuyTest, TheFirstSaveOfAPurchaseHoldsPriceAndProp) {
  auto& p = Players();
  p.Price(PlayerType::Coin).SetValue(300);
  p.Price(PlayerType::RefreshProp).SetValue(4);
  int opens = 0;
  // Only Open steps are counted. The first one passes and later ones fail, so the file on disk
  // stays as the first save left it.
  engine::FileSystem::SetFaultHook([&](engine::FileSystem::Step s) {
    if (s == engine::FileSystem::Step::Open && ++opens > 1) return 5;  // EIO after the first write
    return 0;
  });
  ASSERT_TRUE(shop_.Buy(PlayerType::RefreshProp, p));
  engine::FileSystem::SetFaultHook(nullptr);
  ASSERT_GE(opens, 1);
  // With exceptions turned off, broken text gives a discarded value, which fails the array check
  // below instead of throwing.
  const auto saved = stowlark::Json::parse(ReadSavePlain("PlayerData"), nullptr, false);
  ASSERT_TRUE(saved.is_array());
  std::map<int, int> slots;
  for (const auto& r : saved) slots[r.value("PlayerDataType", -1)] = r.value("PlayerPrice", -1);
  // 300 coins less the price of 150, and 4 props plus a quantity of 1, both in the same file.
  EXPECT_EQ(slots[static_cast<int>(PlayerType::Coin)], 150);
  EXPECT_EQ(slots[static_cast<int>(PlayerType::RefreshProp)], 5);
}

}  // namespace
