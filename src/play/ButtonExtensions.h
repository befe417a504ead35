#pragma once

namespace engine {
class Button;
class Toggle;
}  // namespace engine

namespace stowlark {

// The click sound most buttons of the game make. The one shared handler is
// added each time, so adding it twice to one button plays the sound twice.
class ButtonExtensions {
 public:
  // Plays "clickSound" once.
  static void PlayClickSound();
  // Plays "clickSound" on every click of the button.
  static void AddClickSound(engine::Button& button);
  // Plays "clickSound" on every value change of the toggle.
  static void AddClickSound(engine::Toggle& toggle);
};

}  // namespace stowlark
