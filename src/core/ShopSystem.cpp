/*
 * Loads the prop price table at start and sells props from it. The rows are checked in full before
 * they are stored, once keyed by prop and once in table order. A purchase relies on those checks,
 * then moves the quantity into the prop's slot and the price out of the coins.
 */
#include "core/ShopSystem.h"

#include <memory>
#include <string>

#include "core/JsonRecordIO.h"
#include "core/PlayerDataSystem.h"
#include "core/StorageRecords.h"
#include "core/Stowlark.h"

namespace stowlark {

void ShopSystem::Install() {
  Stowlark::Provide<ShopSystem>();
}

void ShopSystem::OnInit() {
  _storage = &GetUtility<IStorage>();
  // A TableError from the check is not caught here, so it reaches whoever initialises the system.
  SetPropConfig(_storage->LoadTable<std::vector<stowlark::PropConfig>>("PropConfig"));
}

void ShopSystem::SetPropConfig(const std::vector<stowlark::PropConfig>& rows) {
  // The member PropConfig hides the struct of the same name inside this class, hence the qualified
  // type.
  std::map<PlayerType, stowlark::PropConfig> byType;
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& row = rows[i];
    // A negative price would pay the player for a purchase.
    if (row.PropPrice < 0 || row.PropQuantity < 0)
      throw TableError("packaged table \"PropConfig\": row " + std::to_string(i) + " has " +
                       (row.PropPrice < 0 ? "PropPrice " + std::to_string(row.PropPrice)
                                          : "PropQuantity " + std::to_string(row.PropQuantity)));
    const bool isProp = row.PropID == static_cast<int>(PlayerType::BackProp) ||
                        row.PropID == static_cast<int>(PlayerType::RefreshProp) ||
                        row.PropID == static_cast<int>(PlayerType::CueCard);
    if (!isProp) throw TableError("packaged table \"PropConfig\" names slot " + std::to_string(row.PropID) + ", not a prop");
    // emplace keeps the first row and reports false for a second one with the same key.
    if (!byType.emplace(static_cast<PlayerType>(row.PropID), row).second)
      throw TableError("packaged table \"PropConfig\" has prop " + std::to_string(row.PropID) + " twice");
  }
  // Row() throws for an absent key, so each of the three props must be there.
  for (PlayerType t : {PlayerType::BackProp, PlayerType::RefreshProp, PlayerType::CueCard})
    if (!byType.count(t))
      throw TableError("packaged table \"PropConfig\" lacks prop " + std::to_string(static_cast<int>(t)));
  // Stored only after every check has passed, so a throw leaves the earlier table in place.
  PropConfig = std::move(byType);
  PropConfigRows = rows;
}

bool ShopSystem::Buy(PlayerType prop, PlayerDataSystem& player) const {
  const stowlark::PropConfig& row = Row(prop);
  const int coins = player.Value(PlayerType::Coin);
  const int have = player.Value(prop);
  if (coins < row.PropPrice) return false;
  // Written as a subtraction so that the sum cannot overflow. With 999,999,995 held and a quantity
  // of 10, the limit is 999,999,989 and the purchase is refused.
  if (have > PlayerDataSystem::kPurseCap - row.PropQuantity) return false;
  // The prop lands silently first, so the coin change's save holds both;
  // then the prop's watchers hear of it.
  auto& slot = player.Price(prop);
  slot.SetValueWithoutEvent(have + row.PropQuantity);
  // The coins were found to cover the price above, so Add does not have to cut the amount at 0.
  player.Add(PlayerType::Coin, -row.PropPrice);
  slot.Notify();
  return true;
}

}  // namespace stowlark

namespace stowlark {

STOWLARK_JSON_RECORD(PropConfig, PropID, PropName, PropAddress, PropPrice, PropQuantity)

}  // namespace stowlark
