#pragma once
#include <optional>
#include <string>

#include "engine/ui/ActionEvent.h"
#include "engine/ui/Component.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// An on/off switch; a click flips it. `graphic` (a node below the toggle)
// is shown while on.
class Toggle : public ComponentOf<Toggle>, public PointerHandler {
 public:
  std::string_view TypeName() const override { return "Toggle"; }

  bool interactable = true;
  NodeRef graphic;
  // The sound of a player's flip, as a button's: unset = the game's click,
  // "" = none.
  std::optional<std::string> clickSound;
  ActionEvent<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  // Sets the state; listeners hear of a change unless `notify` is false.
  void SetIsOn(bool on, bool notify = true);

  void RemapRefs(const RefMap& map) override { graphic = map(graphic); }
  bool TakesClicks() const override { return true; }
  void OnPointerClick(const PointerEvent&) override {
    if (interactable && enabled) SetIsOn(!isOn_);
  }

 private:
  bool isOn_ = true;
};

}  // namespace engine
