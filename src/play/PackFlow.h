#pragma once
// The Done button of the play screen and what a press shows: every listed
// box packed in turn (the model's packing, then its tiles shrink away and
// the box is drawn again), a packed pay box's tiles handed over to the open
// boxes, the sounds and badges of the press and the combo.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/panels/Binder.h"
#include "engine/panels/Widget.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "puzzle/DoneFlow.h"

namespace engine {
class Panel;
}

namespace stowlark {

class BoardView;
class ComboStrip;
class StoragePlaySystem;

class PackFlow {
 public:
  // `goalReached` runs when a rebuilt box shows the small level's goal.
  PackFlow(engine::Panel& owner, BoardView& board, ComboStrip& strip, StoragePlaySystem& model,
           std::function<void()> goalReached)
      : owner_(owner), board_(board), strip_(strip), model_(model), goalReached_(std::move(goalReached)) {}
  void Bind(engine::Binder& b);

  const engine::Widget<engine::Button>& Button() const { return button_; }
  // The button takes taps, in its normal look, while a box is listed;
  // returns whether it does.
  bool FollowReadyList();
  void Press();
  // A new board: the combo starts again.
  void Reset() { done_.Reset(); }
  int ComboCount() const { return done_.currentSoundLevel; }

 private:
  void PackFrom(std::shared_ptr<std::vector<int>> order, size_t next);
  void HandOver(int payBox);

  engine::Panel& owner_;
  BoardView& board_;
  ComboStrip& strip_;
  StoragePlaySystem& model_;
  std::function<void()> goalReached_;
  engine::Widget<engine::Button> button_;
  engine::Widget<engine::Image> look_;
  DoneFlow done_;
  std::map<int, engine::SequencePtr> rebuilding_;  // per packed box, its running rebuild
};

}  // namespace stowlark
