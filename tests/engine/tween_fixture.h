/*
 * Shared base for the tween tests: it empties the one TweenManager around each test and drives it
 * by hand, so time moves in exact steps.
 */
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Node.h"

namespace engine {

// A clean tween manager and a node to animate; Step() advances frames.
class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    // Tweens go before the nodes they animate, and the flush then finishes any queued node
    // removal.
    Reset();
    root.reset();
    Node::FlushDestroyQueue();
  }
  static void Reset() {
    TweenManager::Instance().KillAll();
    TweenManager::Instance().Update(0);
  }
  static void Step(double dt) { TweenManager::Instance().Update(dt); }
  static void Steps(std::initializer_list<double> dts) {
    for (double dt : dts) Step(dt);
  }
  static void StepsOf(double dt, int count) {
    for (int i = 0; i < count; ++i) Step(dt);
  }

  // Must stay above "node", which is initialised from it; members are initialised in the order
  // they are declared.
  std::unique_ptr<Node> root = Node::Create("root");
  Node* node = root->CreateChild("node");
};

}  // namespace engine
