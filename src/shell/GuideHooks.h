#pragma once

namespace stowlark {

// Where the tutorial meets the other screens: the main menu's step 1 and
// the play screen's hooks of steps 2 to 9, all set up from the guide's side.
class GuideHooks {
 public:
  // Installs GuideSystem, the main menu's route to the guide and the
  // "guide" section of the automation dump.
  static void Install();
};

}  // namespace stowlark
