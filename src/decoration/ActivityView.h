#pragma once
#include <functional>
#include <vector>

#include "decoration/Building.h"
#include "decoration/DecorationParts.h"
#include "engine/panels/Panel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace stowlark {

class FitmentDataSystem;
class FitmentLevelDataSystem;

// The building view of an activity: the outdoor building built first with
// pieces from a free generator, then the door into the indoor building,
// built next. Records 1..N are the outdoor pieces (outdoor piece k),
// records N+1..N+M the indoor ones (indoor piece j is record N+j).
class ActivityView : public engine::Panel {
 public:
  void Join(const DecorationParts& parts) { parts_ = parts; }
  // Shows activity `id` from outside (a view opened again starts clean).
  void Open(int id);
  // The back key or button: from inside out, from outside to the page.
  void Back();
  // Back to the page: this view and its cards closed.
  void Leave();
  // Makes the next piece of the side shown (outdoor or indoor) loose;
  // answers its record, 0 when that side has none left to make.
  int MakeNextPiece();
  // A piece let go: placed when it lands on its own slot of the side shown.
  void Drop(engine::Node& piece, int record);

  // What the view shows now (the dump and tests read it).
  struct Snapshot {
    int activity = 0;
    bool indoor = false;
    int loose = 0;
    int placed = 0;
    int outdoor = 0;       // N
    int indoorPieces = 0;  // M
  };
  Snapshot Now() const;
  const Building& Outdoor() const { return outdoor_; }
  const Building& Indoor() const { return inside_; }

 protected:
  void OnInit(engine::PanelData* data) override;

 private:
  int OutdoorCount() const { return outdoor_ ? outdoor_.PieceCount() : 0; }
  int IndoorCount() const { return inside_ ? inside_.PieceCount() : 0; }
  std::vector<engine::Node*> LoosePieces() const;
  void Clear();
  void GoInside();
  void GoOutside();
  void ShowPieces() const;
  bool IsPlaced(int record) const;
  // Whether piece k of the outdoor or the indoor building is placed.
  std::function<bool(int)> PlacedOn(bool indoor) const;
  bool OutdoorComplete() const;
  void Progress();
  void ShowGenerator(bool open);
  // The door's pulse once the outdoor building is complete, while outside.
  void CueDoor(bool on);
  void MakeLoose(int record, bool reopened);
  void ShowHint(bool on);
  void SetOutdoorAlpha(float alpha) const;

  FitmentLevelDataSystem* levels_ = nullptr;
  FitmentDataSystem* pieces_ = nullptr;
  DecorationParts parts_;
  engine::Widget<engine::Image> background_, generatorImage_;
  engine::Widget<engine::Node> holder_, loose_;
  engine::Widget<engine::Button> hint_, back_, generator_;
  engine::Widget<engine::Text> title_;
  Building outdoor_, inside_;
  int activityID_ = 0;
  int placed_ = 0;
  bool indoor_ = false;
  bool hintShown_ = false;
  bool generatorOpen_ = false;
};

}  // namespace stowlark
