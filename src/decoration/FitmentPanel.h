#pragma once
#include "decoration/DecorationParts.h"
#include "engine/panels/Panel.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text2DOutline.h"

namespace stowlark {

class PlayerDataSystem;

// A tab of the decoration screen: its button picture and its label.
struct DecorationTabRow {
  engine::Widget<engine::Button> button;
  engine::Widget<engine::Image> picture;
  engine::Widget<engine::Text> label;
  engine::Widget<engine::Text2DOutline> outline;
  void Bind(engine::Binder& b) {
    b.Self(button);
    b.Self(picture);
    b(label, "label");
    b(outline, "label");
  }
};

// The decoration screen: the main line's sets (SetLineView) and the
// activities (ActivityPage) as two tabs under the coin and fragment
// counters, the building views of a set (SetBuildView) and of an activity
// (ActivityView), the completion and reward cards and the out-of-fragments
// prompt. Each part is a sub-panel on its node of the layout; the screen
// holds the counters, the tabs and the back key. It keeps no data of its
// own: states live in the decoration systems, coins and fragments in the
// player slots.
class FitmentPanel : public engine::Panel {
 public:
  // The screen's parts (tests and the dump read them).
  const DecorationParts& Parts() const { return parts_; }

 protected:
  void OnInit(engine::PanelData* data) override;
  bool OnBack() override;

 private:
  // Attaches part T to the node named `name`; null when it cannot bind.
  template <typename T>
  T* AttachPart(const char* name);
  void ShowMainLine();
  void ShowActivities();
  void RefreshCounters();

  PlayerDataSystem* players_ = nullptr;
  DecorationParts parts_;
  engine::Widget<engine::Button> back_, getCoins_, getFragments_;
  engine::Widget<engine::Text> coins_, fragments_;
  DecorationTabRow mainTab_, activityTab_;
  engine::SequencePtr counterSequence_;
};

}  // namespace stowlark
