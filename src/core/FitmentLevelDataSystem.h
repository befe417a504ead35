#pragma once
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/FitmentRecords.h"
#include "core/IStorage.h"
#include "engine/framework/Architecture.h"

namespace stowlark {

// The tables of collections, sets and activities, and per set and per
// activity whether it is open, finished and its reward collected. Every
// flag change is saved at once. The decoration screens, the shop and the
// advert rewards read it.
class PlayerDataSystem;

class FitmentLevelDataSystem : public engine::System {
 public:
  // Installs both decoration systems in their places of Stowlark's order:
  // FitmentDataSystem first, then this one.
  static void Install();

  void OnInit() override;
  // Reads tables and saves, fills up the saves for new sets and activities
  // and builds the observables. Throws TableError for a broken table.
  void Load();

  // True when at least one set is Finished.
  bool AllFinished() const;
  // True when no set is Unlocked.
  bool HaveUnLocked() const;
  // Repair pass: opens the first Locked set whose predecessor is Finished.
  void SetUnlocked();
  // True when every saved set record is Finished (also for none).
  bool Finished() const;
  void Save();
  void SaveFitmentActivityData();

  // The observable of a set or an activity; null for an unknown ID.
  FitmentLevelBindableData* Set(int fitmentLevelID) const;
  stowlark::FitmentActivityDataBindableProperty* Activity(int activityID) const;
  int SetCount() const { return static_cast<int>(FitmentLevelConfig.size()); }

  // Changes of several set flags that must reach the file as one write
  // (finishing a set opens the next): saves wait until the outermost
  // EndBatch, which saves once when anything changed.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  // A finished set or activity, whose completion reward is paid once.
  struct Completed {
    bool isActivity = false;
    int id = 0;
  };
  struct Reward {
    int coins = 0;
    int fragments = 0;
  };
  // What the completion of a set or an activity pays.
  static constexpr Reward kSetReward{100, 10};
  static constexpr Reward kActivityReward{200, 20};
  static constexpr Reward RewardOf(const Completed& what) { return what.isActivity ? kActivityReward : kSetReward; }
  // What the advert of a completion card pays instead, for sets and
  // activities alike.
  static constexpr Reward kWinDoubleReward{400, 40};
  // How many times the completion reward of `what` the advert pays.
  static constexpr int AdvertMultiple(const Completed& what) { return kWinDoubleReward.coins / RewardOf(what).coins; }
  // Pays the completion reward of `what` through PlayerDataSystem::Add and
  // marks it collected; nothing (and nullopt) when it is not finished or its
  // reward is collected already, so a second tap of a stale panel pays
  // nothing. Answers what was paid.
  std::optional<Reward> CollectReward(const Completed& what, PlayerDataSystem& players);

  // The doubled completion reward of a set or an activity is paid by an
  // advert that reports no ID: the offer records its record when it is
  // made, and the reward claims it. Claiming marks the reward collected
  // and answers what it was for; nothing when no offer is waiting or its
  // reward is already collected (a second claim pays nothing).
  using WinDoubleOffer = Completed;
  void OfferWinDouble(bool isActivity, int id) { winDoubleOffer_ = WinDoubleOffer{isActivity, id}; }
  std::optional<WinDoubleOffer> PendingWinDouble() const { return winDoubleOffer_; }
  std::optional<WinDoubleOffer> ClaimWinDouble();

  std::vector<stowlark::FitmentLevelConfig> FitmentLevelConfig;
  std::vector<stowlark::FitmentLevelData> FitmentLevelData;
  std::vector<stowlark::FitmentCollectionConfig> FitmentCollectionConfig;
  std::map<int, std::unique_ptr<FitmentLevelBindableData>> FitmentLevelBindableDatas;
  std::map<int, std::unique_ptr<stowlark::FitmentActivityDataBindableProperty>> FitmentActivityDataBindableProperty;
  std::vector<stowlark::FitmentActivityData> FitmentActivityData;
  std::vector<stowlark::FitmentActivityConfig> FitmentActivityConfig;
  std::map<int, stowlark::FitmentActivityConfig> FitmentActivityConfigDictionary;

 private:
  void CheckTables() const;
  // Saved values that no build writes (an unknown state, an ID off its
  // place) are set back to what their place means, with a log line.
  void NormaliseSaves();
  void OnSetChanged(const FitmentLevelBindableData& set);
  void OnActivityChanged(const stowlark::FitmentActivityDataBindableProperty& activity);
  // Marks the reward of a finished `what` collected; false (logged) when
  // it is not finished or collected already.
  bool MarkCollected(const Completed& what);

  IStorage* _storage = nullptr;
  int batchDepth_ = 0;
  bool batchDirty_ = false;
  std::optional<WinDoubleOffer> winDoubleOffer_;
  engine::UnregisterList registrations_;
};

}  // namespace stowlark
