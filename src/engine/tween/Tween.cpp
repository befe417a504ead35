/*
 * Turns elapsed time into a loop number and a position, mirrors the position for yoyo loops, eases
 * it and hands the subclass's Render a step from the old place to the new one. AdvanceTo moves
 * forward and fires callbacks; JumpTo and ResetToStart set a state directly. A kill is final,
 * while a reset clears started_ and completed_. Callbacks can kill the tween midway, so an update
 * tests killed_ repeatedly.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Frames hand over time in floating point; a remainder this small counts as
// the end of a loop, so 0.2 + 0.8 + 0.2 s ends at 1.2 s and not a frame later.
constexpr double kEpsilon = 1e-6;
}  // namespace

// Like the other setters it needs a shared_ptr to own the tween already, or shared_from_this
// throws; constructors use BindTarget for that reason.
TweenPtr Tween::SetEase(Ease ease) {
  ease_ = ease;
  return shared_from_this();
}

TweenPtr Tween::SetLoops(int count, LoopType type) {
  loops_ = count < 0 ? -1 : (count == 0 ? 1 : count);
  loopType_ = type;
  return shared_from_this();
}

TweenPtr Tween::SetDelay(double delaySec) {
  delay_ = delaySec > 0 ? delaySec : 0;
  return shared_from_this();
}

TweenPtr Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return shared_from_this();
}

TweenPtr Tween::SetTarget(NodeRef target) {
  target_ = target;
  return shared_from_this();
}

TweenPtr Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return shared_from_this();
}

TweenPtr Tween::OnUpdate(std::function<void()> callback) {
  onUpdate_ = std::move(callback);
  return shared_from_this();
}

TweenPtr Tween::OnStart(std::function<void()> callback) {
  onStart_ = std::move(callback);
  return shared_from_this();
}

TweenPtr Tween::OnStepComplete(std::function<void()> callback) {
  onStepComplete_ = std::move(callback);
  return shared_from_this();
}

TweenPtr Tween::OnKill(std::function<void()> callback) {
  onKill_ = std::move(callback);
  return shared_from_this();
}

void Tween::Play() { playing_ = true; }
void Tween::Pause() { playing_ = false; }

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete) {
    Complete();
    if (killed_) return;  // auto-killed on completion
  }
  killed_ = true;
  if (auto cb = std::move(onKill_)) cb();
}

void Tween::Complete() {
  if (killed_ || completed_) return;
  auto keepAlive = shared_from_this();  // OnComplete may drop the last handle
  if (loops_ >= 0) {
    AdvanceTo(TotalDuration());
    return;
  }
  // An endless tween has no total to advance to, so it plays out the current loop only, without
  // the step callback.
  StartIfNeeded();
  const double d = LoopDuration();
  Render(Eased(Directed(loop_, position_)), Eased(Directed(loop_, d)));
  position_ = d;
  Finish();
}

void Tween::Restart() {
  if (killed_) return;
  ResetToStart();
  playing_ = true;
}

void Tween::Rewind() {
  if (killed_) return;
  ResetToStart();
  playing_ = false;
}

double Tween::TotalDuration() const {
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return delay_ + LoopDuration() * loops_;
}

double Tween::Eased(double position) const {
  const double d = LoopDuration();
  if (!(d > 0) || std::isinf(d)) return position;
  return d * EaseValue(ease_, position / d);
}

double Tween::Directed(int loop, double position) const {
  // Mirrored before easing, so the way back retraces the same curve: with a 2 s loop, 0.5 s into
  // loop 1 gives 1.5.
  if (loopType_ == LoopType::Yoyo && loop % 2 == 1) return LoopDuration() - position;
  return position;
}

void Tween::StartIfNeeded() {
  if (started_) return;
  started_ = true;
  // begun_ survives a reset while started_ doesn't, so a restart fires onStart_ again but keeps
  // the captured start values.
  if (!begun_) {
    begun_ = true;
    Begin();
  }
  if (onStart_) onStart_();
}

void Tween::Finish() {
  completed_ = true;
  if (onComplete_) onComplete_();
  if (autoKill_ && !nested_) Kill();
}

void Tween::AdvanceTo(double timeSec) {
  if (killed_ || completed_) return;
  auto keepAlive = shared_from_this();  // callbacks may drop the last handle
  const double total = TotalDuration();
  if (timeSec > total) timeSec = total;
  if (timeSec < elapsed_) return;
  double remaining = timeSec - elapsed_;
  elapsed_ = timeSec;
  if (!started_) {
    if (elapsed_ < delay_ - kEpsilon) return;
    // Only the time past the delay counts: delay 0.5 and elapsed 0.6 leave 0.1 to play.
    remaining = std::max(0.0, elapsed_ - delay_);
    StartIfNeeded();
    if (killed_) return;
  }
  const double d = LoopDuration();
  // An endless zero-length tween would spin in the loop below, so any loop count ends here in one
  // step.
  if (!(d > 0)) {
    Render(0, 0);
    if (killed_) return;
    if (onStepComplete_) onStepComplete_();
    Finish();
    return;
  }
  while (!killed_) {
    const double room = d - position_;
    if (remaining < room - kEpsilon) {
      const double from = position_;
      position_ += remaining;
      Render(Eased(Directed(loop_, from)), Eased(Directed(loop_, position_)));
      break;
    }
    Render(Eased(Directed(loop_, position_)), Eased(Directed(loop_, d)));
    remaining = std::max(0.0, remaining - room);
    position_ = d;
    if (killed_) return;
    if (onStepComplete_) onStepComplete_();
    if (loops_ >= 0 && loop_ + 1 >= loops_) {
      Finish();
      return;
    }
    // Skip whole loops a long frame passed over, keeping the yoyo phase.
    double skip = std::floor(remaining / d) - 1;
    // At loop 0 with 1 s loops and 4.8 s remaining, skip is 3; ++loop_ then gives loop 4 with 1.8
    // s left to play. Skipped loops get no Render or step callback. The cap stops at the last
    // loop, so Finish still runs.
    if (loops_ >= 0) skip = std::min(skip, static_cast<double>(loops_ - 2 - loop_));
    if (skip > 0) {
      remaining -= skip * d;
      if (loops_ < 0) skip = std::fmod(skip, 2.0);  // endless: only the phase matters
      loop_ += static_cast<int>(skip);
    }
    ++loop_;
    // Keeps the parity while stopping an endless count from overflowing int.
    if (loops_ < 0 && loop_ > (1 << 30)) loop_ %= 2;
    position_ = 0;
    // A yoyo needs no such snap, since its next loop begins where this one ended.
    if (loopType_ == LoopType::Restart) Render(Eased(d), Eased(0));
  }
  if (!killed_ && onUpdate_) onUpdate_();
}

void Tween::JumpTo(double timeSec) {
  if (killed_) return;
  const double total = TotalDuration();
  timeSec = std::clamp(timeSec, 0.0, total);
  if (timeSec <= delay_ && (delay_ > 0 || timeSec <= 0)) {
    ResetToStart();
    elapsed_ = timeSec;
    return;
  }
  const double d = LoopDuration();
  const double previous = started_ ? Eased(Directed(loop_, position_)) : Eased(0);
  StartIfNeeded();
  const double local = timeSec - delay_;
  int loop = 0;
  double position = d;
  if (d > 0) {
    loop = static_cast<int>(std::floor(local / d));
    position = local - loop * d;
    // The exact end belongs to the last loop: 3 loops of 2 s at 6 s give loop 3, corrected to loop
    // 2 at position 2.
    if (loops_ >= 0 && loop >= loops_) {
      loop = loops_ - 1;
      position = d;
    }
  }
  loop_ = loop;
  position_ = position;
  elapsed_ = timeSec;
  completed_ = false;
  Render(previous, Eased(Directed(loop_, position_)));
}

void Tween::ResetToStart() {
  // A tween that has never begun has no start values to show, so nothing is rendered.
  if (started_ || begun_) Render(started_ ? Eased(Directed(loop_, position_)) : Eased(0), Eased(0));
  started_ = false;
  completed_ = false;
  elapsed_ = 0;
  loop_ = 0;
  position_ = 0;
}

}  // namespace engine
