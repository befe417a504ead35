#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

// A timeline of tweens. Append places a tween after everything so far (a new
// step), Join runs it together with the last appended or inserted one,
// Insert places it at an absolute time. Children keep their own eases and
// (finite) loops; the sequence's own ease, linear unless set, remaps the
// whole timeline. A child's start values are read when its place is first
// reached, so chained tweens of one property follow each other. Callbacks
// run in timeline order, also when one frame passes several of them.
// A sequence dies when a node one of its tweeners works on is deleted.
class Sequence : public Tween {
 public:
  Sequence();

  SequencePtr Append(TweenPtr tween);
  SequencePtr Join(TweenPtr tween);
  SequencePtr Insert(double atSec, TweenPtr tween);
  SequencePtr AppendInterval(double durationSec);
  SequencePtr PrependInterval(double durationSec);
  SequencePtr AppendCallback(std::function<void()> callback);
  SequencePtr InsertCallback(double atSec, std::function<void()> callback);

  double LoopDuration() const override { return duration_; }
  bool HasDeadTarget() const override;

 protected:
  void Render(double from, double to) override;

 private:
  struct Item {
    double start;
    TweenPtr tween;
  };
  SequencePtr Place(double startSec, TweenPtr tween);
  SequencePtr Self() { return std::static_pointer_cast<Sequence>(shared_from_this()); }

  std::vector<Item> items_;  // by start time, ties in the order added
  double duration_ = 0.0;
  double lastStart_ = 0.0;
};

}  // namespace engine
