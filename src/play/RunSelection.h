#pragma once
// The run of tiles the player has picked up on the play screen: a tap on a
// box lifts its top run (pulsing), a tap on the same box or one that cannot
// take it puts it back, a tap on another box moves it there through the
// model's move and flies the tiles.
#include <functional>
#include <optional>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/NodeRef.h"

namespace engine {
class Panel;
}

namespace stowlark {

class BoardView;
class StoragePlaySystem;

class RunSelection {
 public:
  // `onLift` runs before a run is lifted (a running hint stops).
  RunSelection(engine::Panel& owner, BoardView& board, StoragePlaySystem& model, std::function<void()> onLift)
      : owner_(owner), board_(board), model_(model), onLift_(std::move(onLift)) {}

  // A tap on box `box`: lift, put back or move.
  void Tap(int box);
  // Whether a run (possibly an empty one) is held.
  bool Has() const { return tiles_.has_value(); }
  // The box of the held run; -1 when none.
  int Box() const;
  // The tiles of the held run (empty when none).
  std::vector<engine::NodeRef> Tiles() const { return tiles_ ? *tiles_ : std::vector<engine::NodeRef>{}; }
  bool Holds(const engine::Node* tile) const;
  int Pulses() const { return static_cast<int>(pulses_.size()); }

  // The run settles back into its box; it is let go when it has.
  void PutBack();
  // Put back and let go at once: the board changed under the run, so a
  // tap during the settling must not move the old run.
  void Cancel();
  // Let go of the run (every view it pointed at is being rebuilt).
  void Clear();

 private:
  void Lift(int box);
  void Move(int target);
  void FlyRun(int target, int room, const std::vector<engine::NodeRef>& run);
  void KillPulses();

  engine::Panel& owner_;
  BoardView& board_;
  StoragePlaySystem& model_;
  std::function<void()> onLift_;
  std::optional<std::vector<engine::NodeRef>> tiles_;
  std::vector<engine::TweenPtr> pulses_;
  int serial_ = 0;  // a new lift or a move ends an earlier settling's hold
};

}  // namespace stowlark
