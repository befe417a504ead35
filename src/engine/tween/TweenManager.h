#pragma once
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Node;

// Plays every top-level tween once per frame, in creation order. A tween
// made during the update starts with the next one. Nested tweens belong to
// their sequence. Tweens whose node is gone are killed before they run.
class TweenManager {
 public:
  // The one manager; it cannot be made or copied elsewhere.
  static TweenManager& Instance();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void Add(TweenPtr tween);
  void Update(double deltaSec);
  // Kills the top-level tweens bound to `target`; returns how many.
  int KillTarget(const Node* target, bool complete = false);
  // Kills the top-level tweens bound to `root` or to any node below it
  // (a closing panel's animations); returns how many.
  int KillTree(const Node* root, bool complete = false);
  // Every tween of the process: only for a test's reset.
  int KillAll(bool complete = false);
  // Top-level tweens not yet killed.
  size_t ActiveCount() const;
  bool IsTweening(const Node* target) const;

 private:
  TweenManager() = default;
  std::vector<TweenPtr> tweens_;
};

}  // namespace engine
