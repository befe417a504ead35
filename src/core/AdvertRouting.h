#pragma once
#include <functional>

#include "core/AwardType.h"

namespace stowlark {

// The one entry point of every advert offer in the game. Screens below the
// shell (the play screen's pay boxes and win panel, the decoration screens)
// call Offer(); the shell installs the route at start: it reads the
// preference "chekADTips" and either starts the advert at once or asks the
// player first in the tips panel.
class AdvertRouting {
 public:
  using Route = std::function<void(AwardType type, int fitmentLevelID, int payBoxID)>;

  // Offers an advert. `fitmentLevelID` matters only for ActivityBuilding,
  // `payBoxID` only for PayBoxUnLocked; other callers pass 0. Without an
  // installed route the offer is logged and dropped.
  static void Offer(AwardType type, int fitmentLevelID = 0, int payBoxID = 0);

  // Replaces the route (an empty function removes it).
  static void SetRoute(Route route);
  static bool HasRoute();
};

}  // namespace stowlark
