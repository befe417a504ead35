#pragma once
// An advertising network that answers from several threads at random
// moments: loads that fail or arrive, showings that complete, are skipped,
// fail, send their reward twice, unverified or after the close. Each
// showing's notifications keep their order (show, reward, close) but hop
// between threads, each posted from the thread that sent the one before.
#include <atomic>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

#include "engine/ads/RewardedAdService.h"
#include "engine/ads/ServiceWorker.h"
#include "reliability/StressAd.h"

namespace reliability {

class StressAdService : public engine::RewardedAdService {
 public:
  // What a showing does, drawn when it starts.
  enum class Outcome { Completed, CompletedRewardTwice, Skipped, SkippedRewardAfterClose, VideoError, Unverified };

  StressAdService(unsigned seed, int threads) : rng_(seed) {
    for (int i = 0; i < threads; ++i) workers_.push_back(std::make_shared<engine::ServiceWorker>());
  }
  // The workers go before the counters and the random source they use.
  ~StressAdService() override { workers_.clear(); }

  void Init(const engine::AdServiceConfig&, std::function<void(bool, const std::string&)> onStarted) override {
    Post([this, onStarted = std::move(onStarted)] {
      ready_ = true;
      if (onStarted) onStarted(true, "stress service started");
    });
  }
  bool IsReady() const override { return ready_; }

  void LoadRewardVideoAd(const engine::AdSlot&, std::shared_ptr<engine::RewardVideoAdListener> listener) override {
    ++loads_;
    auto ad = std::make_shared<StressAd>([this](std::shared_ptr<StressAd> shown) { StartShowing(std::move(shown)); });
    const int draw = Draw(100);
    Post([this, listener, ad, draw] {
      if (draw < 10) {
        listener->OnError(20001, "no fill");
        return;
      }
      listener->OnRewardVideoAdLoad(ad);
      Post([listener, ad, draw] {
        listener->OnRewardVideoCached();
        listener->OnRewardVideoCached(ad);
        // A network that reports a load twice: the second is stale.
        if (draw >= 95) listener->OnRewardVideoAdLoad(ad);
      });
    });
  }

  // A video starts showing (main thread).
  void StartShowing(std::shared_ptr<StressAd> ad) {
    const int draw = Draw(100);
    const Outcome outcome = draw < 40   ? Outcome::Completed
                            : draw < 50 ? Outcome::CompletedRewardTwice
                            : draw < 65 ? Outcome::Skipped
                            : draw < 80 ? Outcome::SkippedRewardAfterClose
                            : draw < 90 ? Outcome::VideoError
                                        : Outcome::Unverified;
    ++shows_;
    lastEarned_ = outcome == Outcome::Completed || outcome == Outcome::CompletedRewardTwice;
    earned_ += lastEarned_;
    using L = engine::RewardAdInteractionListener;
    std::vector<std::function<void(L&)>> steps = {[](L& l) { l.OnAdShow(); }};
    auto reward = [](bool verified) {
      return [verified](L& l) { l.OnRewardArrived(verified, 0, {{"network", "stress"}}); };
    };
    auto close = [](L& l) { l.OnAdClose(); };
    switch (outcome) {
      case Outcome::Completed: steps.insert(steps.end(), {reward(true), [](L& l) { l.OnVideoComplete(); }, close}); break;
      case Outcome::CompletedRewardTwice: steps.insert(steps.end(), {reward(true), reward(true), close}); break;
      case Outcome::Skipped: steps.insert(steps.end(), {[](L& l) { l.OnSkippedVideo(); }, close}); break;
      case Outcome::SkippedRewardAfterClose: steps.insert(steps.end(), {[](L& l) { l.OnSkippedVideo(); }, close, reward(true)}); break;
      case Outcome::VideoError: steps.insert(steps.end(), {[](L& l) { l.OnVideoError(); }, close}); break;
      case Outcome::Unverified: steps.insert(steps.end(), {reward(false), close}); break;
    }
    Chain(std::move(ad), std::make_shared<std::vector<std::function<void(L&)>>>(std::move(steps)), 0);
  }

  // Blocks until no worker has anything left (a task may post to another).
  void WaitIdle() {
    while (pending_ > 0)
      for (auto& w : workers_) w->WaitIdle();
  }

  int Shows() const { return shows_; }
  // Showings that sent a verified reward before their close.
  int Earned() const { return earned_; }
  int Loads() const { return loads_; }
  // Whether the latest showing earns its reward.
  bool LastEarned() const { return lastEarned_; }

 private:
  using Steps = std::vector<std::function<void(engine::RewardAdInteractionListener&)>>;

  // Sends step i from a random thread, then posts step i + 1 from there.
  void Chain(std::shared_ptr<StressAd> ad, std::shared_ptr<Steps> steps, size_t i) {
    if (i == steps->size()) return;
    Post([this, ad, steps, i] {
      if (auto listener = ad->Listener()) (*steps)[i](*listener);
      Chain(ad, steps, i + 1);
    });
  }

  // Posts to a random worker after a random delay of up to 0.3 ms.
  void Post(std::function<void()> task) {
    ++pending_;
    const int worker = Draw(static_cast<int>(workers_.size()));
    const double delay = Draw(300) * 1e-6;
    workers_[worker]->Post(delay, [this, task = std::move(task)] {
      task();
      --pending_;
    });
  }
  int Draw(int n) {
    std::lock_guard lock(rngMutex_);
    return std::uniform_int_distribution<int>(0, n - 1)(rng_);
  }

  std::mutex rngMutex_;
  std::mt19937 rng_;
  std::atomic<bool> ready_{false};
  std::atomic<int> pending_{0};
  std::atomic<int> loads_{0};
  int shows_ = 0;   // main thread
  int earned_ = 0;  // main thread
  bool lastEarned_ = false;
  std::vector<std::shared_ptr<engine::ServiceWorker>> workers_;
};

}  // namespace reliability
