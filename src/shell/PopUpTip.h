#pragma once
#include <string>

namespace stowlark {

// A short tip over whatever screen is on: it slides in from below, stays a
// moment and slides out (ShowPopUpCommand), in the look of the game's other
// small tips (the layout "adTipsText"), on the top layer. A new tip
// replaces one still on screen, so quick taps never stack them.
class PopUpTip {
 public:
  static constexpr const char* kNodeName = "popUpTip";
  static constexpr double kStaySec = 0.8;

  // Shows `text` (already in the player's language) under the node name
  // `name`.
  static void Show(const std::string& text, double staySec = kStaySec, const char* name = kNodeName);
};

}  // namespace stowlark
