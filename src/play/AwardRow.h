#pragma once
#include "engine/panels/Binder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace stowlark {

// One line of a reward list (the redeem-code award sheet, the reward card):
// a currency's or prop's picture and its amount.
struct AwardRow {
  engine::Widget<engine::Node> root;
  engine::Widget<engine::Image> picture;
  engine::Widget<engine::Text> amount;
  void Bind(engine::Binder& b) {
    b.Self(root);
    b(picture, "propImage");
    b(amount, "propNumber");
  }
};

}  // namespace stowlark
