/*
 * Simulates ad loading by counting down queued loads on the main thread and reporting each
 * finished one from the worker's thread. LoadRewardVideoAd only queues an entry; Tick, driven by
 * the frame event, ages it and posts its notifications. Init and Tick both block until the worker
 * is idle, so their callbacks have run by the time they return.
 */
#include "engine/ads/DemoRewardedAdService.h"

#include "engine/ads/DemoRewardedAd.h"
#include "engine/ads/ServiceWorker.h"
#include "engine/framework/FrameEvent.h"
#include "engine/platform/Log.h"

namespace engine {

DemoRewardedAdService::DemoRewardedAdService(AdSettings settings, std::function<Node*()> screenParent)
    : settings_(std::move(settings)), screenParent_(std::move(screenParent)), worker_(std::make_shared<ServiceWorker>()) {
  frame_ = FrameEvent::Register([this](float dt) { Tick(dt); });
}

DemoRewardedAdService::~DemoRewardedAdService() {
  // Unregistered first, so that no later frame can call Tick once worker_ is null.
  frame_.UnRegister();
  // The worker goes first: its tasks use the fields below it.
  worker_.reset();
}

void DemoRewardedAdService::Init(const AdServiceConfig& config,
                                 std::function<void(bool, const std::string&)> onStarted) {
  worker_->Post(0.0, [this, onStarted = std::move(onStarted), useMediation = config.useMediation] {
    // Set before the callback, so onStarted already sees IsReady() return true.
    ready_ = true;
    if (onStarted) onStarted(true, useMediation ? "demo service started (mediation)" : "demo service started");
  });
  worker_->WaitIdle();
}

void DemoRewardedAdService::LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdListener> listener) {
  const int serial = ++loads_;
  auto ad = std::make_shared<DemoRewardedAd>(worker_, settings_.demoCountdownSec, screenParent_, serial);
  pending_.push_back({settings_.demoLoadDelaySec, std::move(listener), std::move(ad)});
}

void DemoRewardedAdService::Tick(float deltaSec) {
  bool handedOver = false;
  for (auto it = pending_.begin(); it != pending_.end();) {
    it->remainingSec -= deltaSec;
    // Exactly zero counts as finished: a 1.0 s delay with 0.25 s frames is delivered on the fourth
    // Tick.
    if (it->remainingSec > 0) {
      ++it;
      continue;
    }
    // The "download" finishes on the service's thread, which reports it.
    worker_->Post(0.0, [listener = std::move(it->listener), ad = std::move(it->ad)]() mutable {
      if (!listener) return;
      listener->OnRewardVideoAdLoad(ad);
      listener->OnRewardVideoCached();
      // Moves the task's own reference out, so it must stay the last use of ad.
      listener->OnRewardVideoCached(std::move(ad));
    });
    handedOver = true;
    it = pending_.erase(it);
  }
  if (handedOver) worker_->WaitIdle();
}

void DemoRewardedAdService::WaitIdle() { worker_->WaitIdle(); }

std::thread::id DemoRewardedAdService::ServiceThreadId() const { return worker_->ThreadId(); }

}  // namespace engine
