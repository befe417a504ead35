#pragma once
#include "engine/framework/Architecture.h"

namespace engine {
class Node;
}

namespace stowlark {

// Slides a tip in from below the screen to its centre in 0.2 s, keeps it
// 0.8 s, slides it out above the screen and hides it. With
// `destroyWhenDone` (a copy made for one showing) it is removed instead.
class ShowPopUpCommand : public engine::Command {
 public:
  explicit ShowPopUpCommand(engine::Node& tipsText, bool destroyWhenDone = false)
      : tipsText_(tipsText), destroyWhenDone_(destroyWhenDone) {}
  void OnExecute() override;

  double popDuration = 0.2;
  double stayTime = 0.8;
  bool isAnimation = false;

 private:
  engine::Node& tipsText_;
  bool destroyWhenDone_;
};

}  // namespace stowlark
