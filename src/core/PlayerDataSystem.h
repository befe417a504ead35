#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/IStorage.h"
#include "core/PlayerRecords.h"
#include "engine/framework/Architecture.h"

namespace stowlark {

// The player's slots (props, coins, fragments, position, streaks, combos),
// the tutorial flag and the redeem-code records; every change is saved.
class PlayerDataSystem : public engine::System {
 public:
  // The preference keys this system reads, with their defaults.
  static void DeclarePreferences();

  void OnInit() override;

  // The live slot of one type; every slot exists after initialisation.
  ::stowlark::PlayerDataBindable& Slot(PlayerType type) { return *PlayerDataBindable.at(type); }
  engine::BindableProperty<int>& Price(PlayerType type) { return Slot(type).PlayerPrice; }
  int Value(PlayerType type) const { return PlayerDataBindable.at(type)->PlayerPrice.Value(); }

  // The most a slot holds; far enough below INT_MAX that a saved value at
  // the cap plus any single reward cannot overflow before it is clamped.
  static constexpr int kPurseCap = 999'999'999;
  // Adds amount (negative: takes away) to a slot, staying within
  // 0..kPurseCap, and returns what was actually added. Every payout and
  // price goes through here.
  int Add(PlayerType type, int amount);

  bool IsCheckADTips = true;
  std::map<PlayerType, std::unique_ptr<stowlark::PlayerDataBindable>> PlayerDataBindable;
  std::vector<stowlark::PlayerData> PlayerData;
  engine::BindableProperty<bool> IsNewPlayer{false};
  std::vector<stowlark::SDKData> SDKData;
  std::vector<std::unique_ptr<stowlark::SDKDataBindable>> SDKDataBindable;
  std::vector<std::string> SDKConfigString;
  std::vector<stowlark::SDKConfig> SDKConfig;

 private:
  void LoadData();
  void SaveData();
  void SaveSDKData();
  void SaveIsNewPlayer(bool newValue);

  IStorage* _storage = nullptr;
  engine::UnregisterList registrations_;
};

}  // namespace stowlark
