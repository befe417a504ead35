/*
 * Keeps the list of registered tweens and moves the playing ones on by the frame time. Update runs
 * to the count taken at its start, because callbacks can append to the list, and it erases killed
 * and nested entries only after the loop. The kill methods walk a copy and leave the erasing to
 * the next Update.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/ui/Node.h"

namespace engine {

TweenManager& TweenManager::Instance() {
  static TweenManager manager;
  return manager;
}

void TweenManager::Add(TweenPtr tween) {
  if (!tween || tween->managed_) return;
  tween->managed_ = true;
  tweens_.push_back(std::move(tween));
}

void TweenManager::Update(double deltaSec) {
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // A counted copy, since AdvanceTo may lead to Add and reallocate the vector, which would leave
    // a reference dangling.
    TweenPtr tween = tweens_[i];
    if (tween->killed_ || tween->nested_) continue;
    if (tween->HasDeadTarget()) {
      tween->Kill();
      continue;
    }
    if (!tween->playing_ || tween->completed_) continue;
    tween->AdvanceTo(tween->elapsed_ + deltaSec);
  }
  std::erase_if(tweens_, [](const TweenPtr& t) { return t->killed_ || t->nested_; });
}

int TweenManager::KillTarget(const Node* target, bool complete) {
  if (!target) return 0;
  int killed = 0;
  const auto snapshot = tweens_;
  for (auto& t : snapshot) {
    // Tested on each pass because a callback of an earlier Kill can kill tweens further on; those
    // aren't counted.
    if (t->killed_ || t->nested_ || t->target_.Get() != target) continue;
    t->Kill(complete);
    ++killed;
  }
  return killed;
}

int TweenManager::KillTree(const Node* root, bool complete) {
  if (!root) return 0;
  int killed = 0;
  const auto snapshot = tweens_;
  for (auto& t : snapshot) {
    if (t->killed_ || t->nested_) continue;
    const Node* target = t->target_.Get();
    if (!target || (target != root && !target->IsChildOf(*root))) continue;
    t->Kill(complete);
    ++killed;
  }
  return killed;
}

int TweenManager::KillAll(bool complete) {
  int killed = 0;
  const auto snapshot = tweens_;
  for (auto& t : snapshot) {
    if (t->killed_ || t->nested_) continue;
    t->Kill(complete);
    ++killed;
  }
  return killed;
}

size_t TweenManager::ActiveCount() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const TweenPtr& t) { return !t->killed_ && !t->nested_; }));
}

// A tween waiting out its delay counts; a paused or completed one doesn't.
bool TweenManager::IsTweening(const Node* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [target](const TweenPtr& t) {
    return !t->killed_ && !t->nested_ && t->target_.Get() == target && t->IsPlaying();
  });
}

}  // namespace engine
