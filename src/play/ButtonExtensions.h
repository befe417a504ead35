#pragma once

namespace stowlark {

// The click sound most buttons of the game make (a button's layout may name
// another or none: see engine::Panel::OnClick).
class ButtonExtensions {
 public:
  // Plays "clickSound" once.
  static void PlayClickSound();
};

}  // namespace stowlark
