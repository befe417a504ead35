#pragma once
#include "engine/panels/Panel.h"
#include "engine/panels/PanelData.h"
#include "engine/panels/Widget.h"
#include "engine/assets/Animator.h"
#include "engine/ui/Button.h"

namespace stowlark {

// The open data of the end panel; it carries nothing.
struct EndPanelData : engine::PanelData {};

// Shown after the last small level of the last level: the closing drawing,
// a button that supports the game by watching an advert (it grants
// nothing) and a button back to the main menu.
class EndPanel : public engine::Panel {
 public:
  static constexpr const char* CheckADTips = "chekADTips";

  // Opens the end panel on the common layer, above the main menu.
  static EndPanel* Open();

 protected:
  void OnInit(engine::PanelData* data) override;
  // Binds the buttons and starts the drawing's idle clip.
  void OnFirstActivation() override;

 private:
  engine::Widget<engine::Animator> endDrawing_;
  engine::Widget<engine::Button> btnSupport_, btnBack_;
};

}  // namespace stowlark
