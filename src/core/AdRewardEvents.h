#pragma once
#include <functional>

#include "core/AwardType.h"
#include "engine/framework/Unregister.h"

namespace stowlark {

// What an earned advert was for.
struct AdReward {
  AwardType type = AwardType::PushForMore;
  int fitmentLevelID = 0;  // ActivityBuilding: the activity; FitmentWinDouble: the set or activity paid
  int payBoxID = 0;        // PayBoxUnLocked: the box index
};

// The screen half of an advert reward. The reward table (shell) changes
// the records first and then sends the reward here, on the main thread;
// open screens register for the types they show (the play screen hides its
// prop popup and animates an opened pay box, the win panel pays its
// multiplied reward) and drop the registration when they are destroyed.
class AdRewardEvents {
 public:
  using Callback = std::function<void(const AdReward&)>;

  static engine::Unregister Register(AwardType type, Callback callback);
  // Calls every callback registered for reward.type, in registration order.
  static void Send(const AdReward& reward);
  // Callbacks registered for a type now.
  static size_t Count(AwardType type);

  // Tests only: drops every registration (a handle still held then
  // unregisters nothing).
  static void ClearForTests();
};

}  // namespace stowlark
