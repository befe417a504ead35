#pragma once
#include <string>
#include <vector>

#include "decoration/Building.h"
#include "decoration/DecorationParts.h"
#include "engine/framework/Unregister.h"
#include "engine/panels/Panel.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace stowlark {

class FitmentDataSystem;
class FitmentLevelDataSystem;
class PlayerDataSystem;

// The building view of one set: its building with the placed pieces, the
// generator that spends a fragment on the next piece, the loose pieces
// dragged onto their slots, the outline hint and the star of a placed
// piece; the last star opens the completion card.
class SetBuildView : public engine::Panel {
 public:
  void Join(const DecorationParts& parts) { parts_ = parts; }
  // Shows set `setID` (a view opened again starts clean).
  void Open(int setID);
  // Back to the line: the column redrawn, this view and its cards closed.
  void Leave();
  // Drops the view's building, loose pieces, star and subscriptions.
  void Clear();

  // Pays a fragment for the next locked piece and makes it loose; answers
  // its number, 0 when every piece is paid for.
  int BuyPiece();
  // A piece let go: placed when it lands on its own slot.
  void Drop(engine::Node& piece);

  int SetID() const { return setID_; }
  int Placed() const { return placed_; }
  int PieceCount() const { return building_ ? building_.PieceCount() : 0; }
  const Building& ViewBuilding() const { return building_; }
  std::vector<engine::Node*> LoosePieces() const;

 protected:
  void OnInit(engine::PanelData* data) override;
  void OnDestroy() override;

 private:
  void ShowGenerator(int fragments);
  void PressGenerator();
  void MakeLoose(int piece);
  void PlayStar(engine::Node& slot);
  void ShowHint(bool on);
  bool IsPlaced(int piece) const;
  void ShowTitle();

  FitmentLevelDataSystem* levels_ = nullptr;
  FitmentDataSystem* pieces_ = nullptr;
  PlayerDataSystem* players_ = nullptr;
  DecorationParts parts_;
  engine::Widget<engine::Node> holder_, loose_, badge_, closedMark_;
  engine::Widget<engine::Button> hint_, back_, generator_;
  engine::Widget<engine::Image> generatorImage_, star_;
  engine::Widget<engine::Text> title_, badgeText_;
  Building building_;
  int setID_ = 0;
  int placed_ = 0;
  bool hintShown_ = false;
  engine::UnregisterList viewRegistrations_;  // the fragment count
  engine::SequencePtr starSequence_;
};

}  // namespace stowlark
