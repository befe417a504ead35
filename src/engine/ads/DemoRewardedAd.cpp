/*
 * Plays one demo advert and reports its course to the reward listener. The screen's callbacks
 * arrive on the main thread, and Notify passes each on as a job for the worker. A full viewing
 * sends OnAdShow, OnRewardArrived, OnVideoComplete and OnAdClose; an early close sends OnAdShow,
 * OnSkippedVideo and OnAdClose. Dispose silences whatever would follow.
 */
#include "engine/ads/DemoRewardedAd.h"

#include <string>

#include "engine/ads/DemoAdScreen.h"
#include "engine/ads/ServiceWorker.h"
#include "engine/platform/Log.h"

namespace engine {

DemoRewardedAd::DemoRewardedAd(std::weak_ptr<ServiceWorker> worker, double countdownSec,
                               std::function<Node*()> screenParent, int serial)
    : worker_(std::move(worker)), countdownSec_(countdownSec), screenParent_(std::move(screenParent)), serial_(serial) {}

// Defined here because the unique_ptr member needs the full DemoAdScreen type, which the header
// only declares.
DemoRewardedAd::~DemoRewardedAd() = default;

void DemoRewardedAd::SetRewardAdInteractionListener(std::shared_ptr<RewardAdInteractionListener> listener) {
  // The worker copies the listener under this same mutex, so a change can't meet a half-made read.
  std::lock_guard lock(shared_->mutex);
  shared_->listener = std::move(listener);
}

void DemoRewardedAd::SetRewardPlayAgainInteractionListener(std::shared_ptr<RewardAdInteractionListener> listener) {
  std::lock_guard lock(shared_->mutex);
  shared_->playAgainListener = std::move(listener);
}

void DemoRewardedAd::SetDownloadListener(std::function<void(AppDownloadStatus)> listener) {
  std::lock_guard lock(shared_->mutex);
  shared_->downloadListener = std::move(listener);
}

void DemoRewardedAd::SetAdInteractionListener(
    std::function<void(int code, const std::map<std::string, std::string>&)> listener) {
  std::lock_guard lock(shared_->mutex);
  shared_->interactionListener = std::move(listener);
}

void DemoRewardedAd::SetRewardPlayAgainController(std::function<PlayAgainAnswer(int)> controller) {
  std::lock_guard lock(shared_->mutex);
  shared_->playAgainController = std::move(controller);
}

// Works once per ad, as shown_ isn't reset; a later call logs a warning and sends no notification.
// The parent node is asked for here, not at construction.
void DemoRewardedAd::ShowRewardVideoAd() {
  if (shown_ || shared_->disposed) {
    Log::Warning("demo advert " + std::to_string(serial_) + " cannot be shown again");
    return;
  }
  shown_ = true;
  // The screen calls back on the main thread; the notifications it causes
  // go out from the worker.
  screen_ = std::make_unique<DemoAdScreen>(
      screenParent_ ? screenParent_() : nullptr, countdownSec_, [this] { OnScreenCompleted(); },
      [this](bool completed) { OnScreenClosed(completed); });
  Notify([](RewardAdInteractionListener& l) { l.OnAdShow(); });
}

void DemoRewardedAd::OnScreenCompleted() {
  // Both calls share one job, which fixes their order: the reward comes before the end of the
  // video.
  Notify([](RewardAdInteractionListener& l) {
    l.OnRewardArrived(true, 0, {{"network", "demo"}});
    l.OnVideoComplete();
  });
}

void DemoRewardedAd::OnScreenClosed(bool completed) {
  Notify([completed](RewardAdInteractionListener& l) {
    if (!completed) l.OnSkippedVideo();
    l.OnAdClose();
  });
}

// Blocks the main thread until the worker is idle, so a listener that waits for the main thread
// would hang both. If the worker is already gone the notification is dropped.
void DemoRewardedAd::Notify(std::function<void(RewardAdInteractionListener&)> call) {
  auto worker = worker_.lock();
  if (!worker) return;
  // Captures the shared state and not the ad, so the job doesn't rely on the ad's lifetime.
  worker->Post(0.0, [shared = shared_, call = std::move(call)] {
    std::shared_ptr<RewardAdInteractionListener> listener;
    {
      std::lock_guard lock(shared->mutex);
      if (shared->disposed) return;
      listener = shared->listener;
    }
    // Called after the lock is released, so the listener may itself set listeners without
    // deadlock; the local shared_ptr keeps it alive during the call.
    if (listener) call(*listener);
  });
  // The notification has been sent when the main thread goes on, so every
  // run sees it on the same frame.
  worker->WaitIdle();
}

MediationInfo DemoRewardedAd::GetMediationInfo() const {
  MediationInfo info;
  info.shownNetwork = "demo";
  info.shownEcpm = "0";
  info.bestEcpm = "0";
  info.loadInfos = {"demo: loaded"};
  return info;
}

void DemoRewardedAd::Dispose() {
  {
    // The lock must end before Close() below. Closing leads to Notify, whose job takes this mutex
    // while the main thread waits for it, so holding on would deadlock.
    std::lock_guard lock(shared_->mutex);
    shared_->disposed = true;
    shared_->listener.reset();
    shared_->playAgainListener.reset();
    shared_->downloadListener = nullptr;
    shared_->interactionListener = nullptr;
    shared_->playAgainController = nullptr;
  }
  // Closes an open screen without a reward (its notifications are dropped).
  if (screen_ && screen_->IsOpen()) screen_->Close();
}

// Gives null once the screen is closed, though the object itself is kept until the ad is
// destroyed.
DemoAdScreen* DemoRewardedAd::Screen() const { return screen_ && screen_->IsOpen() ? screen_.get() : nullptr; }

}  // namespace engine
