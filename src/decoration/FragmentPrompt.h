#pragma once
#include "decoration/DecorationParts.h"
#include "engine/panels/Panel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace stowlark {

// The out-of-fragments prompt of the set view: an advert for fragments
// (saying how many it pays) or a level to play for them. A paid advert
// closes it.
class FragmentPrompt : public engine::Panel {
 public:
  void Join(const DecorationParts& parts) { parts_ = parts; }

 protected:
  void OnInit(engine::PanelData* data) override;
  // Attached parts open once, after their bindings are checked.
  void OnOpen(engine::PanelData* data) override;

 private:
  void Paid();

  DecorationParts parts_;
  engine::Widget<engine::Button> backdrop_, close_, advert_, play_;
  engine::Widget<engine::Text> amount_;
};

}  // namespace stowlark
