#pragma once
// The board's tiles on the move: copies that fly among the flyers (the
// layer above the boxes), drops from the generator bag, landings in a slot,
// flights away, pop-ins, the shrink of a packed box and the rising badge of
// an opened box. What is drawn where at rest is BoardView's.
#include <functional>
#include <vector>

#include "engine/tween/Sequence.h"
#include "puzzle/BoardRecords.h"

namespace engine {
class Node;
class Panel;
}  // namespace engine

namespace stowlark {

class BoardView;
class StoragePlaySystem;

class TileFlights {
 public:
  static constexpr double kFlightSec = 0.15;  // base flight time of a tile

  TileFlights(engine::Panel& owner, BoardView& board) : owner_(owner), board_(board) {}

  // A shown copy of `source` among the flyers, at the same canvas position.
  engine::Node* CopyToFlyers(const engine::Node& source) const;
  // A shown copy of `source` under `parent`, where and as large as the source.
  static engine::Node* CopyAt(const engine::Node& source, engine::Node& parent);
  void ClearFlyers() const;

  // A new tile of the model drops from the bag into slot `order` of `box`.
  void DropFromBag(int box, int order, const StorageItemConfig& tile, const StoragePlaySystem& model);
  // Flies `flyer` (when given) to `slot` after order × 0.05 s, then shows
  // `tile` there; the boxes take no taps meanwhile.
  void FlyInto(engine::Node& tile, engine::Node& slot, int order, engine::Node* flyer);
  // Flies a tile to `target` and removes it.
  void FlyAway(engine::Node& tile, engine::Node& target, int order) const;
  // Pops hidden tiles in one after another, 0.04 s each, through copies
  // that grow from nothing among the flyers.
  void PopIn(const std::vector<engine::Node*>& tiles) const;
  // The packed box's tiles shrink away; then the box is drawn again from
  // the model and `rebuilt` runs. Returns the running sequence.
  engine::SequencePtr ShowPacked(int box, const StoragePlaySystem& model, std::function<void()> rebuilt);
  // The opening of a waiting or pay box: a copy of `badge` rises and fades.
  void ShowOpening(const engine::Node& badge) const;

 private:
  engine::Node& Flyers() const;

  engine::Panel& owner_;
  BoardView& board_;
};

}  // namespace stowlark
