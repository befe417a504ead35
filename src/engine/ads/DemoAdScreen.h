#pragma once
#include <functional>
#include <memory>

#include "engine/framework/Unregister.h"
#include "engine/ui/NodeRef.h"

namespace engine {

class Node;

// The demo service's full-screen advert: a card that pulses, a countdown
// and a close button. The countdown runs on the frame event (main thread);
// when it reaches 0 the reward is earned. The close button works at any
// time, and so does the back key; closing before the end earns nothing. Built from the layout
// "DemoAdScreen" (children "adCard", "adCountdownText", "adProgressFill",
// "btnAdClose").
class DemoAdScreen {
 public:
  // Opens the screen under `parent`; a null parent keeps the tree detached
  // (owned here), as in tests without a stage.
  DemoAdScreen(Node* parent, double countdownSec, std::function<void()> onCompleted,
               std::function<void(bool completed)> onClosed);
  ~DemoAdScreen();
  DemoAdScreen(const DemoAdScreen&) = delete;
  DemoAdScreen& operator=(const DemoAdScreen&) = delete;

  // One frame of the countdown.
  void Tick(float deltaSec);
  // What the close button does.
  void Close();

  bool IsOpen() const { return open_; }
  bool IsCompleted() const { return completed_; }
  double RemainingSec() const { return remainingSec_; }
  Node* Root() const { return root_.Get(); }

  // The countdown's text for the seconds left.
  static std::string CountdownText(double remainingSec);

 private:
  void Build(Node* parent);
  void ShowCountdown();

  std::unique_ptr<Node> detached_;
  NodeRef root_;
  NodeRef countdownText_;
  NodeRef progressFill_;
  double countdownSec_;
  double remainingSec_;
  bool open_ = true;
  bool completed_ = false;
  std::function<void()> onCompleted_;
  std::function<void(bool)> onClosed_;
  Unregister frame_;
};

}  // namespace engine
