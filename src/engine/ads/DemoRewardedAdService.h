#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "engine/ads/AdSettings.h"
#include "engine/ads/RewardedAdService.h"

namespace engine {

class Node;
class ServiceWorker;

// The offline advertising service: no network. A load "fetches" a video on
// the service's own thread in demoLoadDelaySec (about 1 s); showing it
// opens DemoAdScreen, a full-screen advert of our own with a countdown of
// demoCountdownSec (5 s) and a close button. Watching to the end earns the
// reward; every notification comes from the service's thread.
class DemoRewardedAdService : public RewardedAdService {
 public:
  // `screenParent` gives the node the advert screen is opened under (the
  // top layer of the UI); null keeps the screen detached.
  DemoRewardedAdService(AdSettings settings, std::function<Node*()> screenParent);
  ~DemoRewardedAdService() override;

  void Init(const AdServiceConfig& config, std::function<void(bool, const std::string&)> onStarted) override;
  bool IsReady() const override { return ready_; }
  void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdListener> listener) override;

  // Blocks until every pending notification has been sent (tests).
  void WaitIdle();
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
};

}  // namespace engine
