#pragma once
// The bad cat's claws on the play screen. The model has already swapped
// the two tiles (BadCat::Swap); a claw shows it: it takes the tile from one
// box, puts it in place of the other box's tile and brings that one back,
// each tile drawn as the model holds it when the claw gets there.
#include <functional>

#include "engine/panels/Binder.h"
#include "engine/panels/Widget.h"
#include "puzzle/BadCat.h"

namespace engine {
class Panel;
}

namespace stowlark {

class BoardView;
class StoragePlaySystem;

class ClawView {
 public:
  static constexpr double kMoveSec = 0.4;  // each of the claw's four moves

  ClawView(engine::Panel& owner, const BoardView& board, const StoragePlaySystem& model)
      : owner_(owner), board_(board), model_(model) {}
  void Bind(engine::Binder& b);

  // Runs a claw over `swap`; `done` runs once the claw is home, or at once
  // when the swapped tiles have no views, or when the run is cut short.
  void Run(const BadCatSwap& swap, std::function<void()> done);

 private:
  engine::Panel& owner_;
  const BoardView& board_;
  const StoragePlaySystem& model_;
  // The claws wait off the canvas, where a wide window would show them:
  // they show only while they run.
  engine::Widget<engine::Node> left_, right_, leftCarried_, rightCarried_;
};

}  // namespace stowlark
