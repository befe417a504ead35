#pragma once
#include <functional>
#include <memory>

#include "engine/framework/Unregister.h"
#include "engine/ui/NodeRef.h"

namespace engine {
class Node;
}

namespace stowlark {

class GuidePanel;
class StoragePanel;

// The tutorial's steps 2 to 9 on the play screen, watched from the guide's
// side: the box set-up, the list of boxes ready to pack, the win panel's
// flag and the step number start the steps; the box walk of step 8 follows
// the player's taps. One set lives with each play screen of a new player.
class GuidePlayHooks {
 public:
  // Seconds between the end of a step and the next one on the play screen.
  static constexpr double kStepDelaySec = 0.2;

  explicit GuidePlayHooks(StoragePanel& panel);
  ~GuidePlayHooks();
  GuidePlayHooks(const GuidePlayHooks&) = delete;
  GuidePlayHooks& operator=(const GuidePlayHooks&) = delete;

  // The end of the play screen's box set-up: makes the screen's set for a
  // new player (bound to the screen's life) and runs the set-up hook.
  static void OnBoxesSetUp(StoragePanel& panel);
  // The set of the open play screen, or null.
  static GuidePlayHooks* Current();

 private:
  void SetUp();
  // `firstReady`: the first box ready to pack, -1 when none is.
  void OnReadyList(size_t ready, int firstReady);
  void OnWinPanelShow(bool shown);
  void Step5();
  void Step6();
  void PointAtDone();
  // The walk of step 8: arrow, dark layer and hole on box `index`.
  void WalkTo(int index);
  // Puts back the run a walk tap picked up.
  void LetGoOfRun();
  // Adds a listener to box `index` that removes itself after running once.
  void OnceOnBox(int index, std::function<void()> action);
  void OnceOnDone(std::function<void()> action);
  // The hole of the current step, kept so it can be made again after the
  // board's views were rebuilt.
  void Mask(std::function<engine::Node*()> target, bool haveChildren = false);
  void FollowBlockingScreens();
  void Later(double seconds, std::function<void()> fn);
  engine::Node* Box(int index) const;
  int BoxCount() const;
  static GuidePanel* Guide();
  bool NewPlayer() const;

  StoragePanel& panel_;
  engine::UnregisterList registrations_;
  std::function<void()> remask_;
  bool pointedAtDoneInStep5_ = false;
  bool walkStarted_ = false;
  bool watchingWinFlag_ = false;
};

}  // namespace stowlark
