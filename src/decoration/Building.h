#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/panels/Widget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeRef.h"

namespace stowlark {

// A building of the decoration screens, made from its template: the base
// drawing (the template's first child) and its pieces in record order (the
// next children: piece k is record k). Empty when the template is missing
// or has no drawing for a base.
class Building {
 public:
  Building() = default;
  // A copy of the template `address` among `holder`'s children at `index`
  // (the end by default), at its centre.
  static Building Make(const std::string& address, engine::Node& holder, size_t index = static_cast<size_t>(-1));

  explicit operator bool() const { return static_cast<bool>(root_); }
  engine::Node& Root() const { return *root_.Get(); }
  engine::Image& Base() const { return *base_; }
  // The base's own drawing, as the template has it (the hint swaps it).
  const std::string& BaseSprite() const { return baseSprite_; }
  int PieceCount() const { return static_cast<int>(pieces_.size()); }
  // Piece k, 1 ≤ k ≤ PieceCount().
  engine::Node& Piece(int k) const { return *pieces_.at(static_cast<size_t>(k - 1)).Get(); }
  bool HasPiece(int k) const { return k >= 1 && k <= PieceCount(); }

  // Shows piece k when `placed(k)`; the base always.
  void ShowPieces(const std::function<bool(int)>& placed) const;
  // The outline hint: the base shows `line`, no piece shows.
  void ShowLine(const std::string& line) const;
  // The base gets its own drawing back (pieces as they were left hidden).
  void ShowBase() const;
  // While a piece is dragged: the slots of the pieces not `placed` show as
  // soft shadows, the slot of piece `dragged` lit.
  void ShowSlots(int dragged, const std::function<bool(int)>& placed);
  // The ring round the dragged piece's slot while it shows (null otherwise).
  engine::Node* SlotRing() const { return ring_.Get(); }
  static constexpr const char* kSlotRing = "slotRing";
  // The slots back as they were (ShowPieces after the drop).
  void HideSlots(const std::function<bool(int)>& placed);
  // The building (or piece k) made a button, bound for OnClick.
  engine::Widget<engine::Button> AsButton() const { return ButtonOn(Root()); }
  static engine::Widget<engine::Button> ButtonOn(engine::Node& node);

 private:
  void RingSlot(const engine::Node& slot);

  engine::NodeRef root_;
  engine::Widget<engine::Image> base_;
  std::vector<engine::NodeRef> pieces_;
  std::string baseSprite_;
  std::vector<engine::Color> slotColours_;  // the pieces' own, while slots show
  engine::NodeRef ring_;
};

// Hides the holder's children at once (so no layout places them again) and
// destroys them at the end of the frame: the buildings and loose pieces of
// a view that closes.
void DropChildren(engine::Node& holder);

}  // namespace stowlark
