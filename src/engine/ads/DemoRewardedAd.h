#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include "engine/ads/RewardedAdService.h"

namespace engine {

class DemoAdScreen;
class Node;
class ServiceWorker;

// One "loaded" demo video. Showing opens a DemoAdScreen on the main thread;
// every notification (shown, reward, complete, skipped, closed) is sent
// from the service's worker thread, as a real network does. The worker
// only ever holds the listeners (Shared), never the ad itself, so the ad
// and its screen are destroyed on the main thread by their owner.
class DemoRewardedAd : public RewardedAd {
 public:
  DemoRewardedAd(std::weak_ptr<ServiceWorker> worker, double countdownSec, std::function<Node*()> screenParent,
                 int serial);
  ~DemoRewardedAd() override;

  void SetRewardAdInteractionListener(std::shared_ptr<RewardAdInteractionListener> listener) override;
  void SetRewardPlayAgainInteractionListener(std::shared_ptr<RewardAdInteractionListener> listener) override;
  void SetDownloadListener(std::function<void(AppDownloadStatus)> listener) override;
  void SetAdInteractionListener(
      std::function<void(int code, const std::map<std::string, std::string>&)> listener) override;
  void SetRewardPlayAgainController(std::function<PlayAgainAnswer(int nextPlayAgainCount)> controller) override;
  void ShowRewardVideoAd() override;
  MediationInfo GetMediationInfo() const override;
  void Dispose() override;

  bool IsShown() const { return shown_; }
  bool IsDisposed() const { return shared_->disposed; }
  // The open advert screen, null before showing and after closing.
  DemoAdScreen* Screen() const;

 private:
  // Sends a notification to the reward listener from the worker thread.
  void Notify(std::function<void(RewardAdInteractionListener&)> call);
  void OnScreenCompleted();
  void OnScreenClosed(bool completed);

  std::weak_ptr<ServiceWorker> worker_;
  double countdownSec_;
  std::function<Node*()> screenParent_;
  int serial_;
  std::unique_ptr<DemoAdScreen> screen_;
  bool shown_ = false;

  // What the worker reads: set on the main thread, read on the worker.
  struct Shared {
    std::atomic<bool> disposed{false};
    std::mutex mutex;
    std::shared_ptr<RewardAdInteractionListener> listener;
    std::shared_ptr<RewardAdInteractionListener> playAgainListener;
    std::function<void(AppDownloadStatus)> downloadListener;
    std::function<void(int, const std::map<std::string, std::string>&)> interactionListener;
    std::function<PlayAgainAnswer(int)> playAgainController;
  };
  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace engine
