#pragma once
#include <functional>
#include <limits>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/ui/NodeRef.h"

namespace engine {

class Tween;
using TweenPtr = std::shared_ptr<Tween>;

enum class LoopType {
  Restart,  // each loop starts again from the start values
  Yoyo,     // every other loop runs backwards
};

// A timed change, played by the TweenManager: a property tweener or a
// Sequence of other tweens. Time runs in seconds; a tween waits `delay`,
// then plays its loops (one loop lasts LoopDuration()). Progress is kept as
// (loop, position) and frames hand their leftover time on to the next loop
// or step, so a timeline ends on exactly the frame in which its total
// duration has passed, whatever the frame sizes.
//
// Setters return the tween for chaining:
//   Tweens::Scale(node, 1.1f, 2.5)->SetEase(Ease::OutElastic)->SetLoops(-1);
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // The ease of tweeners unless set: out-quad. Sequences default to linear.
  static constexpr Ease kDefaultEase = Ease::OutQuad;

  TweenPtr SetEase(Ease ease);
  // count −1 loops forever; 0 is taken as 1.
  TweenPtr SetLoops(int count, LoopType type = LoopType::Restart);
  TweenPtr SetDelay(double delaySec);
  // With auto-kill off a completed tween stays and can be restarted.
  TweenPtr SetAutoKill(bool autoKill);
  // Binds the tween to a node: it dies with it and KillTarget finds it.
  // Tweeners made for a node are bound to it already.
  TweenPtr SetTarget(NodeRef target);
  // Called once, when the last loop ends (also through Complete()).
  TweenPtr OnComplete(std::function<void()> callback);
  // Called after every update that moved the tween.
  TweenPtr OnUpdate(std::function<void()> callback);
  // Called when the first loop begins (after the delay).
  TweenPtr OnStart(std::function<void()> callback);
  // Called at the end of every loop.
  TweenPtr OnStepComplete(std::function<void()> callback);
  // Called when the tween is killed, by any means.
  TweenPtr OnKill(std::function<void()> callback);

  void Play();
  void Pause();
  // Stops the tween for good; with `complete` it first jumps to the end
  // (and calls OnComplete).
  void Kill(bool complete = false);
  // Jumps to the end of the last loop and calls OnComplete; an endless
  // tween ends its current loop.
  void Complete();
  // Back to the start values and playing again.
  void Restart();
  // Back to the start values, paused.
  void Rewind();

  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return !killed_ && playing_ && !completed_; }
  bool IsComplete() const { return completed_; }
  bool IsKilled() const { return killed_; }
  Ease GetEase() const { return ease_; }
  int Loops() const { return loops_; }
  double Delay() const { return delay_; }
  // Seconds since the start, delay included.
  double Elapsed() const { return elapsed_; }
  // One loop, without the delay.
  virtual double LoopDuration() const = 0;
  // Delay plus all loops; infinite for endless tweens.
  double TotalDuration() const;
  const NodeRef& Target() const { return target_; }
  // True when a node this tween works on has been deleted.
  virtual bool HasDeadTarget() const { return target_.WasSet() && !target_; }
  bool IsNested() const { return nested_; }

  // Moves forward to `timeSec` (delay included), running callbacks passed
  // on the way. Used by the manager and by sequences.
  void AdvanceTo(double timeSec);
  // Sets the state at `timeSec` without callbacks, in either direction
  // (used when a sequence rewinds or runs backwards).
  void JumpTo(double timeSec);
  // Back to before the start, showing the start values.
  void ResetToStart();

 protected:
  Tween() = default;
  explicit Tween(Ease ease) : ease_(ease) {}

  // Shows the state between two positions of one loop, both already eased
  // (0..LoopDuration(), beyond for overshooting eases). `from` > `to`
  // while running backwards.
  virtual void Render(double from, double to) = 0;
  // Called when the tween begins for the first time (tweeners read their
  // start values here).
  virtual void Begin() {}
  // SetTarget for constructors (no shared handle exists yet).
  void BindTarget(NodeRef target) { target_ = target; }
  // Whether Begin has run; tweeners keep start values across restarts.
  bool HasBegun() const { return begun_; }

 private:
  friend class Sequence;
  friend class TweenManager;

  double Eased(double position) const;
  // The position inside loop `loop`, mirrored on the way back of a yoyo.
  double Directed(int loop, double position) const;
  void StartIfNeeded();
  void Finish();

  Ease ease_ = kDefaultEase;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  double delay_ = 0.0;
  bool autoKill_ = true;
  NodeRef target_;

  double elapsed_ = 0.0;
  int loop_ = 0;
  double position_ = 0.0;  // inside the current loop, in play direction
  bool started_ = false;
  bool begun_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool playing_ = true;
  bool nested_ = false;
  bool managed_ = false;

  std::function<void()> onComplete_, onUpdate_, onStart_, onStepComplete_, onKill_;
};

}  // namespace engine
