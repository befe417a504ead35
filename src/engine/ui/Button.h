#pragma once
#include <optional>
#include <string>

#include "engine/ui/ActionEvent.h"
#include "engine/ui/Component.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// A clickable area: input dispatch fires onClick when a press that began on
// this button is released on it while it is interactable. A
// non-interactable button still takes the touch (nothing below gets it).
class Button : public ComponentOf<Button>, public PointerHandler {
 public:
  std::string_view TypeName() const override { return "Button"; }

  bool interactable = true;
  ActionEvent<> onClick;
  // The sound a click makes, from the layout: unset for the game's click,
  // "" for none, or a sound's name.
  std::optional<std::string> clickSound;
  // Scale the renderer may apply while the button is held (1 = none).
  float pressedScale = 0.95f;

  // True between press and release; the renderer may show it pressed.
  bool IsPressed() const { return pressed_; }

  bool TakesClicks() const override { return true; }
  void OnPointerDown(const PointerEvent&) override { pressed_ = interactable; }
  void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
  void OnPointerClick(const PointerEvent&) override {
    if (interactable && enabled) onClick.Invoke();
  }

 private:
  bool pressed_ = false;
};

}  // namespace engine
