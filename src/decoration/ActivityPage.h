#pragma once
#include <vector>

#include "decoration/DecorationParts.h"
#include "engine/framework/Unregister.h"
#include "engine/panels/Panel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace stowlark {

class FitmentDataSystem;
class FitmentLevelDataSystem;

// The tile of an activity: locked (opened by an advert), in progress with
// its count, or finished with the treasure box of its reward.
struct ActivityTileRow {
  engine::Widget<engine::Node> root;
  engine::Widget<engine::Image> picture;
  engine::Widget<engine::Button> tap;
  engine::Widget<engine::Node> lockedCover, rewardCover;
  engine::Widget<engine::Button> box;
  engine::Widget<engine::Image> boxFX;
  engine::Widget<engine::Text> count;
  void Bind(engine::Binder& b) {
    b.Self(root);
    b(picture, "activityBuildingPageImage");
    b(tap, "activityBuildingPageImage");
    b(lockedCover, "lockedCover");
    b(rewardCover, "awardCover");
    b(box, "activityTreasureBox");
    b(boxFX, "activityTreasureBoxFX");
    b(count, "trextActivityBuildingNumber");
  }
};

// The activity page: a tile per activity, two to a row, each following its
// activity's flags while the page is up.
class ActivityPage : public engine::Panel {
 public:
  void Join(const DecorationParts& parts) { parts_ = parts; }
  // Shows the page with its tiles made afresh.
  void Present();

 protected:
  void OnInit(engine::PanelData* data) override;
  void OnDestroy() override { tileRegistrations_.UnRegisterAll(); }

 private:
  struct Tile {
    ActivityTileRow row;
    int id = 0;
  };
  void Draw(Tile& tile);
  // N + M: the pieces of the activity's outdoor and indoor buildings.
  static int RecordCount(const FitmentLevelDataSystem& levels, int id);

  FitmentLevelDataSystem* levels_ = nullptr;
  FitmentDataSystem* pieces_ = nullptr;
  DecorationParts parts_;
  engine::Widget<engine::Node> tilesHolder_;
  engine::Template<ActivityTileRow> tileTemplate_;
  std::vector<Tile> tiles_;
  engine::UnregisterList tileRegistrations_;  // the tiles' activity flags
};

}  // namespace stowlark
