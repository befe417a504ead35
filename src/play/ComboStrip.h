#pragma once
// The top of the play screen: the level title, the target strip of the
// small level's goals, the combo badge of quick packs (fading over the
// five seconds of the combo window) and the badge of several boxes packed
// by one press ("Good", "Cool", "Great").
#include <string>

#include "engine/panels/Binder.h"
#include "engine/panels/Widget.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text2DOutline.h"

namespace engine {
class Panel;
}

namespace stowlark {

class ComboStrip {
 public:
  explicit ComboStrip(engine::Panel& owner) : owner_(owner) {}
  void Bind(engine::Binder& b);

  // Once, as the screen opens: the goal strip follows the model.
  void AttachStrip();
  // Once, at the screen's first activation: the combo glow spins.
  void Start();
  // A new board: the title for it, no combo shown.
  void Reset(const std::string& title);
  // The combo badge for `count` quick packs in a row.
  void ShowCombo(int count);
  bool ComboShown() const { return combo_.IsShown(); }
  // The badge and voice of `boxes` (2 or more) packed by one press.
  void ShowPackBadge(int boxes);
  // The goal strip's node (a warm-up copies its rectangle).
  engine::Node& Strip() const { return strip_.GetNode(); }

 private:
  engine::Panel& owner_;
  engine::Widget<engine::Text> title_, comboText_, packWord_;
  engine::Widget<engine::Text2DOutline> comboOutline_, packWordOutline_;
  engine::Widget<engine::Node> strip_, combo_;
  engine::Widget<engine::Image> comboBadge_, comboGlow_, packBadge_;
  engine::SequencePtr comboFade_;
};

}  // namespace stowlark
