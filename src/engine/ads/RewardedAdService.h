#pragma once
// The rewarded-video advertising service, as the game sees it. A network's
// adapter implements RewardedAdService and RewardedAd; the offline demo
// (DemoRewardedAdService) is one such adapter.
//
// Threads: Init and LoadRewardVideoAd are called on the main thread and
// return at once; every listener below may be called later on any thread
// the service owns. Callers hand the calls over to their main thread
// (MainThreadQueue) before they touch game state.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/AdSettings.h"

namespace engine {

// The configuration the service is initialised with.
struct AdServiceConfig {
  std::string appId;
  std::string appName;
  bool useMediation = true;
  bool debug = true;
  std::string mediationLocalConfig;  // opaque, passed on unchanged
  AdSettings::UserSegment userSegment;
  // Privacy.
  bool canUsePhoneState = false;
  bool canUseLocation = false;
  double latitude = 0.0;
  double longitude = 0.0;
  bool canUseOaid = false;
  bool limitPersonalAds = false;
  bool programmaticRecommend = false;
  bool forbidCaid = false;
  int ageGroup = 0;
  bool paid = false;
  int titleBarTheme = 0;
  std::string keywords;
};

// One rewarded-video request.
struct AdSlot {
  std::string slotId;
  std::string userId;
  bool orientationVertical = true;
  std::string mediaExtra;
  std::vector<std::pair<std::string, std::string>> mediationExtras;
  std::string scenarioId;
  bool bidNotify = true;
  bool useSurfaceView = false;
};

// Price information of the mediation layer, for diagnostics.
struct MediationInfo {
  std::string shownNetwork;
  std::string shownEcpm;
  std::string bestEcpm;
  std::vector<std::string> multiBiddingEcpm;
  std::vector<std::string> cachedEcpm;
  std::vector<std::string> loadInfos;
};

// Notifications of one showing (the reward listener and the play-again
// listener have this shape). Every method may run on a service thread.
class RewardAdInteractionListener {
 public:
  virtual ~RewardAdInteractionListener() = default;
  virtual void OnAdShow() {}
  virtual void OnAdVideoBarClick() {}
  virtual void OnAdClose() {}
  virtual void OnVideoComplete() {}
  virtual void OnVideoError() {}
  virtual void OnSkippedVideo() {}
  // The player earned the reward. `verified` is the network's own check.
  virtual void OnRewardArrived(bool verified, int rewardType, const std::map<std::string, std::string>& extra) {}
};

// Download states of an advertised application, for diagnostics.
enum class AppDownloadStatus { Idle, Active, Paused, Failed, Finished, Installed };

// The answer of a play-again controller.
struct PlayAgainAnswer {
  bool allowed = false;
  std::string rewardName;
  std::string rewardAmount;
};

// A loaded rewarded video.
class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual void SetRewardAdInteractionListener(std::shared_ptr<RewardAdInteractionListener> listener) = 0;
  virtual void SetRewardPlayAgainInteractionListener(std::shared_ptr<RewardAdInteractionListener> listener) = 0;
  virtual void SetDownloadListener(std::function<void(AppDownloadStatus)> listener) = 0;
  virtual void SetAdInteractionListener(std::function<void(int code, const std::map<std::string, std::string>&)> listener) = 0;
  virtual void SetRewardPlayAgainController(std::function<PlayAgainAnswer(int nextPlayAgainCount)> controller) = 0;
  // Shows the video (main thread). A video is shown at most once.
  virtual void ShowRewardVideoAd() = 0;
  virtual MediationInfo GetMediationInfo() const = 0;
  // Releases the video; later notifications of it are not sent.
  virtual void Dispose() = 0;
};

// Notifications of one load; every method may run on a service thread.
class RewardVideoAdListener {
 public:
  virtual ~RewardVideoAdListener() = default;
  virtual void OnError(int code, const std::string& message) {}
  virtual void OnRewardVideoAdLoad(std::shared_ptr<RewardedAd> ad) {}
  virtual void OnRewardVideoCached() {}
  virtual void OnRewardVideoCached(std::shared_ptr<RewardedAd> ad) {}
};

class RewardedAdService {
 public:
  virtual ~RewardedAdService() = default;
  // Initialises and starts the service; `onStarted(success, message)` may
  // run on a service thread.
  virtual void Init(const AdServiceConfig& config, std::function<void(bool, const std::string&)> onStarted) = 0;
  virtual bool IsReady() const = 0;
  // Starts loading one rewarded video for the slot.
  virtual void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<RewardVideoAdListener> listener) = 0;
};

}  // namespace engine
