#pragma once
#include "engine/ui/ActionEvent.h"
#include "engine/ui/Component.h"

namespace engine {

// A clickable area: input dispatch fires onClick when a press that began on
// this button is released inside it while it is interactable.
class Button : public ComponentOf<Button> {
 public:
  std::string_view TypeName() const override { return "Button"; }

  bool interactable = true;
  ActionEvent<> onClick;
  // Scale of the node while held down (1 = no press feedback).
  float pressedScale = 0.95f;

  // True between press and release; the renderer may show it pressed.
  bool IsPressed() const { return pressed_; }
  void SetPressed(bool pressed) { pressed_ = pressed; }

 private:
  bool pressed_ = false;
};

}  // namespace engine
