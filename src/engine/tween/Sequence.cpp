/*
 * Builds a timeline of child tweens and drives them from the sequence's own position. The building
 * calls end in Place or shift the stored times; Render then turns a move along the timeline into a
 * local time for each child it reaches. Forward and backward moves walk the sorted items in
 * opposite directions.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/platform/Log.h"

namespace engine {

namespace {
// A zero-length step that runs a function when the timeline reaches it.
class CallbackTween : public Tween {
 public:
  explicit CallbackTween(std::function<void()> fn) : Tween(Ease::Linear), fn_(std::move(fn)) {}
  double LoopDuration() const override { return 0.0; }

 protected:
  void Render(double from, double to) override {
    // Marked as fired before the call, so a render caused by the function itself cannot run it
    // twice.
    if (from == 0 && to == 0 && !fired_ && fn_) {
      fired_ = true;
      fn_();
    }
  }
  void Begin() override {}

 public:
  void Rearm() { fired_ = false; }

 private:
  std::function<void()> fn_;
  bool fired_ = false;
};
}  // namespace

Sequence::Sequence() : Tween(Ease::Linear) {}

// Keeps items_ sorted, with equal starts in the order added. Appending 1 s and 2 s tweens gives
// starts 0 and 1 and a length of 3; a Join then starts at 1. The child's length is read here, so
// loops set on it later do not lengthen the sequence.
SequencePtr Sequence::Place(double startSec, TweenPtr tween) {
  if (!tween || tween.get() == this || tween->nested_) {
    Log::Warning("Sequence: a tween can be placed in one sequence only, once");
    return Self();
  }
  tween->nested_ = true;
  tween->playing_ = true;
  startSec = std::max(0.0, startSec);
  auto at = std::upper_bound(items_.begin(), items_.end(), startSec,
                             [](double s, const Item& item) { return s < item.start; });
  items_.insert(at, Item{startSec, tween});
  lastStart_ = startSec;
  duration_ = std::max(duration_, startSec + tween->TotalDuration());
  return Self();
}

SequencePtr Sequence::Append(TweenPtr tween) { return Place(duration_, std::move(tween)); }
SequencePtr Sequence::Join(TweenPtr tween) { return Place(lastStart_, std::move(tween)); }
SequencePtr Sequence::Insert(double atSec, TweenPtr tween) { return Place(atSec, std::move(tween)); }

// Moves only the end: a following Join still starts with the last placed tween, not after the gap.
SequencePtr Sequence::AppendInterval(double durationSec) {
  duration_ += std::max(0.0, durationSec);
  return Self();
}

SequencePtr Sequence::PrependInterval(double durationSec) {
  const double shift = std::max(0.0, durationSec);
  for (auto& item : items_) item.start += shift;
  duration_ += shift;
  // Shifted as well, so that a later Join still lines up with the last placed tween.
  lastStart_ += shift;
  return Self();
}

SequencePtr Sequence::AppendCallback(std::function<void()> callback) {
  // Adds no length, so a tween appended next has the same start and runs after the callback by the
  // tie order.
  return Place(duration_, std::make_shared<CallbackTween>(std::move(callback)));
}

SequencePtr Sequence::InsertCallback(double atSec, std::function<void()> callback) {
  return Place(atSec, std::make_shared<CallbackTween>(std::move(callback)));
}

bool Sequence::HasDeadTarget() const {
  if (Tween::HasDeadTarget()) return true;
  for (auto& item : items_)
    if (item.tween->HasDeadTarget()) return true;
  return false;
}

void Sequence::Render(double from, double to) {
  // A child's callback may drop the last outside reference to this sequence.
  auto keepAlive = shared_from_this();
  if (to >= from) {
    for (size_t i = 0; i < items_.size() && !IsKilled(); ++i) {
      // A copy, since a callback may add items and move the vector's storage.
      const Item item = items_[i];
      if (to < item.start) break;
      Tween& child = *item.tween;
      if (child.killed_) continue;
      // Stops at the child's end: a 0.5 s child placed at 1 gets 0.5, not 1, when the timeline
      // reaches 2.
      const double local = std::min(to - item.start, child.TotalDuration());
      // A zero-length child never has local above its elapsed time, so the started_ test is what
      // lets it run. Finished children are passed over.
      if (!child.started_ || local > child.elapsed_) child.AdvanceTo(local);
    }
    return;
  }
  // Backwards (a yoyo loop, or rewinding for a restart): latest first, so the
  // earliest child's values are the ones left showing.
  for (size_t i = items_.size(); i-- > 0;) {
    const Item item = items_[i];
    Tween& child = *item.tween;
    if (child.killed_) continue;
    const double local = to - item.start;
    if (local <= 0) {
      child.ResetToStart();
      // Rearmed after the reset, so a render at 0 during the reset cannot run the callback, while
      // the next forward pass can.
      if (auto* cb = dynamic_cast<CallbackTween*>(&child)) cb->Rearm();
    } else if (local < child.elapsed_) {
      child.JumpTo(local);
    }
  }
}

}  // namespace engine
