#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "core/AdRewardEvents.h"
#include "core/AwardType.h"
#include "engine/ads/AdSettings.h"
#include "engine/ads/RewardedAdService.h"
#include "engine/framework/Unregister.h"
#include "engine/platform/Language.h"
#include "engine/panels/Widget.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/Text.h"

namespace engine {
class MainThreadQueue;
class Node;
}  // namespace engine

namespace stowlark {

// The one way the game shows rewarded video adverts. It initialises the
// service once, keeps one video loaded, shows it for a reward type and
// applies the reward (AdRewards) when the service reports it was earned.
//
// The service calls back on its own threads; every callback is handed to
// the main thread through a queue drained on the frame event, and a reward
// is applied only there, once per showing, and only when the network
// verified it; the screens show it (flights, popups closing) once the
// advert has closed, and an advert closed before it paid says so. One load
// runs at a time: a burst of taps while loading shows the tip
// "广告未填充请稍等再点击" and starts nothing more.
class ADManager {
 public:
  static constexpr int kDefaultCuePropQuantity = 86000;
  // A load that has not answered after this long no longer blocks a new one.
  static constexpr double kLoadTimeoutSec = 30.0;
  static constexpr const char* kNoAdvertTip = engine::N_("广告未填充请稍等再点击");
  static constexpr const char* kUsedUpTip = engine::N_("今天的次数用完了，明天再来吧");
  // Shown when an advert closes before it paid.
  static constexpr const char* kWholeAdvertTip = engine::N_("看完整个广告才能领取奖励哦");

  // The single manager; null before Create.
  static ADManager* Instance();
  // Makes and starts the single manager. When one exists already, the new
  // service is dropped and the existing manager is returned. `overlay`
  // gives the node the tip goes under (the top layer of the UI root).
  static ADManager& Create(std::unique_ptr<engine::RewardedAdService> service, engine::AdSettings settings,
                           std::function<engine::Node*()> overlay);
  // The game's manager: the offline demo service with the packaged
  // settings (assets/ads.json), adverts and tips on the top panel layer.
  static ADManager& CreateDefault();
  // Tests only: drops the manager and its service.
  static void DestroyForTests();

  // Every advert offer: "chekADTips" 0 starts the advert at once, else the
  // tips panel asks first. Installed into AdvertRouting (and the play
  // screen's pay-box hook) at start.
  static void RouteAdvert(AwardType awardType, int fitmentLevelID, int payBoxID);
  static void InstallAdvertRouting();

  ~ADManager();
  ADManager(const ADManager&) = delete;
  ADManager& operator=(const ADManager&) = delete;

  // Requests an advert for a reward; types outside 0..9 do nothing.
  void ShowRewardAd(AwardType awardType, int fitmentLevelID, int payBoxID);
  // Shows the held video, or shows the tip and starts a load.
  void WaitForAdd(AwardType awardType);
  // Shows the held video for the reward type.
  void ShowReward(AwardType awardType);
  // Starts loading a video unless one is loading already.
  void LoadRewardAd();

  // The held video, none while nothing is loaded.
  std::shared_ptr<engine::RewardedAd> rewardAd;
  int FitmentLevelID = 0;
  int payBoxID = 0;
  int CuePropQuantity = kDefaultCuePropQuantity;
  // The tip shown when no video is held; optional diagnostic lines.
  engine::NodeRef tipsText;
  engine::NodeRef information;
  engine::NodeRef text;
  // Whether the service mixes several networks (the packaged service does).
  static constexpr bool kUseMediation = true;

  bool IsLoading() const { return loadSerial_ != 0; }
  bool IsShowing() const { return showSerial_ != 0; }
  bool IsStarted() const { return started_; }
  // Loads started so far.
  int LoadCount() const { return loadCount_; }
  // Rewards applied so far.
  int RewardCount() const { return rewardCount_; }

  // Runs the calls the service's threads handed over, then the start-up
  // delays; the frame event calls it.
  void Update(float deltaSec);

 private:
  class LoadListener;
  class ShowListener;
  class PlayAgainListener;

  ADManager(std::unique_ptr<engine::RewardedAdService> service, engine::AdSettings settings,
            std::function<engine::Node*()> overlay);
  void Start();
  void SetUpTipsText();
  void ShowTip(const char* message);
  void Diagnose(const std::string& status);

  // Main-thread halves of the service's callbacks.
  void OnLoaded(int serial, std::shared_ptr<engine::RewardedAd> ad);
  void OnLoadError(int serial, int code, const std::string& message);
  void OnShown(int serial);
  void OnClosed(int serial);
  void OnRewardArrived(int serial, AwardType awardType, bool verified, int rewardType, const std::string& extra);

  std::unique_ptr<engine::RewardedAdService> service_;
  engine::AdSettings settings_;
  std::function<engine::Node*()> overlay_;
  std::shared_ptr<engine::MainThreadQueue> queue_;
  engine::Unregister frame_;

  std::thread::id mainThread_;  // where rewards are applied
  engine::Widget<engine::Text> tipLabel_;
  bool started_ = false;
  double startDelaySec_ = 1.0;  // the first load and the tip wait this long
  int nextSerial_ = 1;
  int loadSerial_ = 0;  // the load in flight, 0 when none
  double loadAgeSec_ = 0.0;
  int showSerial_ = 0;  // the showing on screen, 0 when none
  bool rewardDue_ = false;  // the showing on screen has not paid yet
  std::optional<AdReward> paidToShow_;  // paid while the advert is on screen
  int loadCount_ = 0;
  int rewardCount_ = 0;
};

}  // namespace stowlark
