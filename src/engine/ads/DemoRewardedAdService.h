#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/ads/AdSettings.h"
#include "engine/ads/RewardedAdService.h"
#include "engine/framework/Unregister.h"

namespace engine {

class Node;
class ServiceWorker;

// The offline advertising service: no network. A load "fetches" a video in
// demoLoadDelaySec (about 1 s); showing it opens DemoAdScreen, a
// full-screen advert of our own with a countdown of demoCountdownSec (5 s)
// and a close button. Watching to the end earns the reward; every
// notification comes from the service's own thread.
//
// Its clock is game time (the frame event), and the main thread waits for
// each hand-over to the service's thread to finish, so a headless run with
// a fixed seed and script sees every notification on the same frame.
class DemoRewardedAdService : public RewardedAdService {
 public:
  // `screenParent` gives the node the advert screen is opened under (the
  // top layer of the UI); null keeps the screen detached.
  DemoRewardedAdService(AdSettings settings, std::function<Node*()> screenParent);
  ~DemoRewardedAdService() override;

  void Init(const AdServiceConfig& config, std::function<void(bool, const std::string&)> onStarted) override;
  bool IsReady() const override { return ready_; }
  void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdListener> listener) override;

  // Blocks until every notification handed to the service's thread has
  // been sent.
  void WaitIdle();
  // One frame of the load clock (the frame event calls it).
  void Tick(float deltaSec);
  // Loads started and not yet delivered.
  size_t PendingLoads() const { return pending_.size(); }
  // The thread the notifications come from.
  std::thread::id ServiceThreadId() const;
  // Loads started so far.
  int LoadCount() const { return loads_; }

 private:
  AdSettings settings_;
  std::function<Node*()> screenParent_;
  std::shared_ptr<ServiceWorker> worker_;
  std::atomic<bool> ready_{false};
  std::atomic<int> loads_{0};
  struct PendingLoad {
    double remainingSec;
    std::shared_ptr<RewardVideoAdListener> listener;
    std::shared_ptr<RewardedAd> ad;
  };
  std::vector<PendingLoad> pending_;  // main thread only
  Unregister frame_;
};

}  // namespace engine
