/*
 * Keeps the player's counters, such as coins and the current level, and the SDK switches as
 * observables that are saved when they change. LoadData merges the save with the packaged starting
 * values and fills the observables silently; OnInit registers the saving handlers after that, so
 * loading does not trigger them. The observables hold the live counters, and the PlayerData
 * records are refreshed from them just before a save. The new-player flag is kept in Preferences
 * instead.
 */
#include "core/PlayerDataSystem.h"

#include <algorithm>

#include "core/LevelRecords.h"
#include "core/SaveChecks.h"
#include "core/StorageRecords.h"
#include "engine/platform/Preferences.h"

namespace stowlark {

const char* PlayerTypeName(PlayerType type) {
  // Indexed by the enumerator's number, so the order must follow the enumeration. A new slot needs
  // its name here too, or the lookup would run past the array.
  static const char* names[] = {"BackProp",     "RefreshProp", "CueCard",  "Coin",         "CurrentLevel", "CurrentSmallLevel",
                                "CurrentStreak", "MaxStreak",   "CurrentCombo", "MaxCombo", "Decoration"};
  int i = static_cast<int>(type);
  return i >= 0 && i < kPlayerTypeCount ? names[i] : "?";
}

void PlayerDataSystem::DeclarePreferences() {
  engine::Preferences::Declare("chekADTips", 1);
  engine::Preferences::Declare("IsNewPlayer", 1);
}

void PlayerDataSystem::OnInit() {
  _storage = &GetUtility<IStorage>();
  LoadData();
  IsCheckADTips = engine::Preferences::GetInt("chekADTips", 1) == 1;
  // Set before the handler is registered on the next line, so the value just read is not written
  // straight back.
  IsNewPlayer.SetValue(engine::Preferences::GetInt("IsNewPlayer", 1) == 1);
  registrations_.Add(IsNewPlayer.Register([this](const bool& v) { SaveIsNewPlayer(v); }));

  for (auto& [type, slot] : PlayerDataBindable) {
    const PlayerType t = type;
    registrations_.Add(slot->PlayerPrice.Register([this, t](const int& value) {
      SaveData();
      // A streak of 6 over a best of 5 raises MaxStreak to 6, whose own handler then saves again.
      if (t == PlayerType::CurrentStreak && Value(PlayerType::MaxStreak) < value)
        Price(PlayerType::MaxStreak).SetValue(value);
    }));
  }
  for (auto& entry : SDKDataBindable) {
    const int id = entry->SDKID;
    registrations_.Add(entry->SDKState.Register([this, id](const bool& v) {
      // The SDKID doubles as the index into SDKData, hence the range test.
      if (id >= 0 && id < static_cast<int>(SDKData.size())) SDKData[id].SDKState = v;
      SaveSDKData();
    }));
  }
}

// Returns the change really made, which can be smaller than the amount: taking 5 from a slot of 3
// leaves 0 and returns -3. A slot already above the cap keeps its value and returns 0. The sums
// use long long so that they cannot overflow before they are limited.
int PlayerDataSystem::Add(PlayerType type, int amount) {
  auto& slot = Price(type);
  const long long now = slot.Value();
  // An add never raises a slot past the cap, nor takes one below 0.
  const long long next = amount >= 0 ? std::min<long long>(now + amount, std::max<long long>(now, kPurseCap))
                                     : std::max<long long>(now + amount, std::min<long long>(now, 0));
  slot.SetValue(static_cast<int>(next));
  return static_cast<int>(next - now);
}

void PlayerDataSystem::LoadData() {
  auto packaged = _storage->LoadTable<std::vector<stowlark::PlayerData>>("PlayerData");
  PlayerData = _storage->LoadPlayerData<std::vector<stowlark::PlayerData>>("PlayerData").value_or(packaged);
  SDKData = _storage->LoadPlayerData<std::vector<stowlark::SDKData>>("SDKData").value_or(std::vector<stowlark::SDKData>{});
  SDKConfig = _storage->LoadTable<std::vector<stowlark::SDKConfig>>("SDKConfig");

  // The packaged table must hold each slot exactly once.
  std::vector<int> seen(kPlayerTypeCount, 0);
  for (auto& r : packaged) {
    // Must come before the count below, which uses the slot number as an index.
    if (r.PlayerDataType < 0 || r.PlayerDataType >= kPlayerTypeCount)
      throw TableError("packaged table \"PlayerData\" has an unknown slot " + std::to_string(r.PlayerDataType));
    if (++seen[r.PlayerDataType] > 1)
      throw TableError("packaged table \"PlayerData\" has slot " + std::to_string(r.PlayerDataType) + " twice");
  }
  for (int t = 0; t < kPlayerTypeCount; ++t)
    if (!seen[t]) throw TableError("packaged table \"PlayerData\" lacks slot " + std::to_string(t));

  // A save that lost slots (or has foreign ones) keeps what it has; missing
  // slots come from the packaged starting values.
  std::vector<stowlark::PlayerData> cleaned;
  std::vector<bool> have(kPlayerTypeCount, false);
  for (auto& r : PlayerData) {
    // The range test comes first because the slot number indexes have. Of two records for the same
    // slot, the first one wins.
    if (r.PlayerDataType < 0 || r.PlayerDataType >= kPlayerTypeCount || have[r.PlayerDataType]) continue;
    have[r.PlayerDataType] = true;
    cleaned.push_back(r);
  }
  // A save that holds all slots but one keeps its values and gets the missing one appended with
  // its packaged value.
  for (auto& r : packaged)
    if (!have[r.PlayerDataType]) cleaned.push_back(r);
  PlayerData = std::move(cleaned);
  // Read straight from storage for the level count, since LevelSystem itself fetches this system
  // when it starts.
  const auto levels = _storage->LoadTable<std::vector<stowlark::LevelConfig>>("LevelConfig");
  CheckPlayerData(PlayerData, packaged, static_cast<int>(levels.size()));
  const bool sdkChanged = CheckSDKData(SDKData, SDKConfig.size());

  SDKDataBindable.clear();
  for (auto& d : SDKData) {
    auto b = std::make_unique<stowlark::SDKDataBindable>();
    b->SDKID = d.SDKID;
    b->SDKState.SetValueWithoutEvent(d.SDKState);
    SDKDataBindable.push_back(std::move(b));
  }
  if (sdkChanged) SaveSDKData();
  SDKConfigString.clear();
  for (auto& c : SDKConfig) SDKConfigString.push_back(c.SDKString);

  PlayerDataBindable.clear();
  for (auto& r : PlayerData) {
    auto b = std::make_unique<stowlark::PlayerDataBindable>();
    b->playerDataType = r.PlayerDataType;
    b->PlayerType = static_cast<stowlark::PlayerType>(r.PlayerDataType);
    b->PlayerPrice.SetValueWithoutEvent(r.PlayerPrice);
    PlayerDataBindable[b->PlayerType] = std::move(b);
  }
}

void PlayerDataSystem::SaveData() {
  // Relies on LoadData having built an observable for each record in this list.
  for (auto& r : PlayerData) r.PlayerPrice = Value(static_cast<PlayerType>(r.PlayerDataType));
  _storage->SavePlayerData("PlayerData", PlayerData);
}

void PlayerDataSystem::SaveSDKData() { _storage->SavePlayerData("SDKData", SDKData); }

void PlayerDataSystem::SaveIsNewPlayer(bool newValue) {
  engine::Preferences::SetInt("IsNewPlayer", newValue ? 1 : 0);
  engine::Preferences::Save();
}

}  // namespace stowlark
