#pragma once
#include <string>

#include "engine/ui/ActionEvent.h"
#include "engine/ui/Component.h"

namespace engine {

struct AnimationClip;

// Plays named clips of assets/animations.json on its node and the nodes
// below it. Advanced by the frame (Animator::UpdateAll) while its node is
// active. `clip`, when set, starts playing on the first update. A clip with
// an "fps" shows a new pose only when game time enters a new frame of that
// rate, counted from time zero: all such clips change on the same frames,
// and the frames between repeat the last picture.
class Animator : public ComponentOf<Animator> {
 public:
  Animator();
  Animator(const Animator& other);
  ~Animator() override;

  std::string_view TypeName() const override { return "Animator"; }

  std::string clip;     // played on first update when nothing else was
  float speed = 1.0f;
  ActionEvent<const std::string&> onFinished;  // a non-looping clip ended

  // Starts a clip from its beginning; false when no such clip exists.
  bool Play(const std::string& clipName);
  void Stop();
  bool IsPlaying() const { return playing_; }
  const std::string& CurrentClip() const { return current_; }
  double ClipTime() const { return time_; }

  // Shows a clip at a time without playing it.
  void Sample(const AnimationClip& clip, double timeSec);
  void Update(double deltaSec);
  static void UpdateAll(double deltaSec);

 private:
  std::string current_;
  double time_ = 0.0;
  long long shownTick_ = -1;  // frame of the clip's rate last shown
  bool playing_ = false;
  bool autoStarted_ = false;
};

}  // namespace engine
