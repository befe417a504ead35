#pragma once
// One loaded video of the stress network (StressAdService): it keeps its
// listener for the service's threads and hands its showing to the service.
#include <functional>
#include <memory>
#include <mutex>

#include "engine/ads/RewardedAdService.h"

namespace reliability {

class StressAd : public engine::RewardedAd, public std::enable_shared_from_this<StressAd> {
 public:
  using ShowHandler = std::function<void(std::shared_ptr<StressAd>)>;
  explicit StressAd(ShowHandler onShow) : onShow_(std::move(onShow)) {}

  void SetRewardAdInteractionListener(std::shared_ptr<engine::RewardAdInteractionListener> listener) override {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
  }
  void SetRewardPlayAgainInteractionListener(std::shared_ptr<engine::RewardAdInteractionListener>) override {}
  void SetDownloadListener(std::function<void(engine::AppDownloadStatus)>) override {}
  void SetAdInteractionListener(std::function<void(int, const std::map<std::string, std::string>&)>) override {}
  void SetRewardPlayAgainController(std::function<engine::PlayAgainAnswer(int)>) override {}
  // Main thread; a video shows once.
  void ShowRewardVideoAd() override {
    if (shown_) return;
    shown_ = true;
    onShow_(shared_from_this());
  }
  engine::MediationInfo GetMediationInfo() const override { return {"stress", "0", "0", {}, {}, {}}; }
  void Dispose() override {
    std::lock_guard lock(mutex_);
    disposed_ = true;
    listener_.reset();
  }

  // The listener, null once disposed (any thread).
  std::shared_ptr<engine::RewardAdInteractionListener> Listener() {
    std::lock_guard lock(mutex_);
    return disposed_ ? nullptr : listener_;
  }

 private:
  ShowHandler onShow_;
  std::mutex mutex_;
  std::shared_ptr<engine::RewardAdInteractionListener> listener_;
  bool disposed_ = false;
  bool shown_ = false;  // main thread only
};

}  // namespace reliability
