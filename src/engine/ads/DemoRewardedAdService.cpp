#include "engine/ads/DemoRewardedAdService.h"

#include "engine/ads/DemoRewardedAd.h"
#include "engine/ads/ServiceWorker.h"
#include "engine/platform/Log.h"

namespace engine {

DemoRewardedAdService::DemoRewardedAdService(AdSettings settings, std::function<Node*()> screenParent)
    : settings_(std::move(settings)), screenParent_(std::move(screenParent)), worker_(std::make_shared<ServiceWorker>()) {}

// The worker goes first: its tasks use the fields below it.
DemoRewardedAdService::~DemoRewardedAdService() { worker_.reset(); }

void DemoRewardedAdService::Init(const AdServiceConfig& config,
                                 std::function<void(bool, const std::string&)> onStarted) {
  worker_->Post(0.0, [this, onStarted = std::move(onStarted), useMediation = config.useMediation] {
    ready_ = true;
    if (onStarted) onStarted(true, useMediation ? "demo service started (mediation)" : "demo service started");
  });
}

void DemoRewardedAdService::LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdListener> listener) {
  const int serial = ++loads_;
  auto ad = std::make_shared<DemoRewardedAd>(worker_, settings_.demoCountdownSec, screenParent_, serial);
  worker_->Post(settings_.demoLoadDelaySec, [listener = std::move(listener), ad = std::move(ad)]() mutable {
    if (!listener) return;
    listener->OnRewardVideoAdLoad(ad);
    listener->OnRewardVideoCached();
    listener->OnRewardVideoCached(std::move(ad));
  });
}

void DemoRewardedAdService::WaitIdle() { worker_->WaitIdle(); }

std::thread::id DemoRewardedAdService::ServiceThreadId() const { return worker_->ThreadId(); }

}  // namespace engine
