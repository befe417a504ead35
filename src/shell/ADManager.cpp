/*
 * Loads one rewarded video at a time, plays it for a requested award type and pays the award when
 * the service reports it. LoadRewardAd starts a load whose answer fills rewardAd in OnLoaded;
 * ShowReward plays that video; OnRewardArrived changes the records; OnClosed lets the screens show
 * the payment and loads the next video. Service notifications come in through listener objects
 * that post to queue_, which Update drains. Loads and showings draw serials from one counter, and
 * the handlers compare them with loadSerial_ or showSerial_ to refuse late or repeated
 * notifications.
 */
#include "shell/ADManager.h"

#include <map>
#include <utility>

#include "core/Stowlark.h"
#include "engine/ads/MainThreadQueue.h"
#include "engine/assets/Resources.h"
#include "engine/framework/FrameEvent.h"
#include "engine/panels/Binder.h"
#include "engine/platform/Log.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "play/commands/ShowPopUpCommand.h"
#include "shell/AdRewards.h"

namespace stowlark {

namespace {
std::unique_ptr<ADManager>& TheInstance() {
  static std::unique_ptr<ADManager> instance;
  return instance;
}

// Joins the pairs in key order: {a:1, b:2} gives "a=1, b=2", and an empty map gives an empty
// string.
std::string ExtraText(const std::map<std::string, std::string>& extra) {
  std::string out;
  for (auto& [k, v] : extra) out += (out.empty() ? "" : ", ") + k + "=" + v;
  return out;
}
}  // namespace

// Runs `call` on the main thread with the manager, if both are still there.
static void PostToManager(const std::weak_ptr<engine::MainThreadQueue>& weakQueue, std::function<void(ADManager&)> call) {
  // Two checks at two times: the lock covers the moment of posting, the Instance() test the later
  // moment when the queue is drained.
  if (auto queue = weakQueue.lock())
    queue->Post([call = std::move(call)] {
      if (auto* m = ADManager::Instance()) call(*m);
    });
}

// Listeners: each hands its notification to the main thread and does
// nothing else on the service's thread. They hold the queue weakly, so a
// late notification after the manager is gone is dropped.
class ADManager::LoadListener : public engine::RewardVideoAdListener {
 public:
  LoadListener(std::weak_ptr<engine::MainThreadQueue> queue, int serial) : queue_(std::move(queue)), serial_(serial) {}
  void OnError(int code, const std::string& message) override {
    // The serial is copied into the call, not read through the listener, which may be gone when
    // the queue is drained.
    Post([serial = serial_, code, message](ADManager& m) { m.OnLoadError(serial, code, message); });
  }
  void OnRewardVideoAdLoad(std::shared_ptr<engine::RewardedAd> ad) override {
    // The lambda is mutable so that the captured video can be moved on to OnLoaded.
    Post([serial = serial_, ad = std::move(ad)](ADManager& m) mutable { m.OnLoaded(serial, std::move(ad)); });
  }
  void OnRewardVideoCached() override {
    // Only logged: a video becomes showable through OnRewardVideoAdLoad, not through either cached
    // notification.
    Post([](ADManager&) { engine::Log::Info("激励视频已缓存"); });
  }
  void OnRewardVideoCached(std::shared_ptr<engine::RewardedAd>) override {
    Post([](ADManager&) { engine::Log::Info("激励视频已缓存（含广告对象）"); });
  }

 private:
  void Post(std::function<void(ADManager&)> call) { PostToManager(queue_, std::move(call)); }
  std::weak_ptr<engine::MainThreadQueue> queue_;
  int serial_;
};

// Carries the award type chosen when the showing began, because the service's reward notification
// does not name it.
class ADManager::ShowListener : public engine::RewardAdInteractionListener {
 public:
  ShowListener(std::weak_ptr<engine::MainThreadQueue> queue, int serial, AwardType type)
      : queue_(std::move(queue)), serial_(serial), type_(type) {}
  void OnAdShow() override {
    Post([s = serial_](ADManager& m) { m.OnShown(s); });
  }
  void OnAdClose() override {
    Post([s = serial_](ADManager& m) { m.OnClosed(s); });
  }
  void OnAdVideoBarClick() override { Diagnostic("激励视频条被点击"); }
  void OnVideoComplete() override { Diagnostic("激励视频播放完成"); }
  void OnVideoError() override { Diagnostic("激励视频播放出错"); }
  void OnSkippedVideo() override { Diagnostic("激励视频被跳过"); }
  void OnRewardArrived(bool verified, int rewardType, const std::map<std::string, std::string>& extra) override {
    // The map is turned into text on the calling thread, so the queued call does not depend on a
    // reference that belongs to the service.
    Post([s = serial_, t = type_, verified, rewardType, e = ExtraText(extra)](ADManager& m) {
      m.OnRewardArrived(s, t, verified, rewardType, e);
    });
  }

 private:
  void Diagnostic(std::string line) {
    Post([line = std::move(line)](ADManager&) { engine::Log::Info(line); });
  }
  void Post(std::function<void(ADManager&)> call) { PostToManager(queue_, std::move(call)); }
  std::weak_ptr<engine::MainThreadQueue> queue_;
  int serial_;
  AwardType type_;
};

// A play-again viewing grants nothing; its notifications are diagnostics.
class ADManager::PlayAgainListener : public engine::RewardAdInteractionListener {
 public:
  explicit PlayAgainListener(std::weak_ptr<engine::MainThreadQueue> queue) : queue_(std::move(queue)) {}
  void OnAdShow() override { Diagnostic("再看一个：展示"); }
  void OnAdVideoBarClick() override { Diagnostic("再看一个：条被点击"); }
  void OnAdClose() override { Diagnostic("再看一个：关闭"); }
  void OnVideoComplete() override { Diagnostic("再看一个：播放完成"); }
  void OnVideoError() override { Diagnostic("再看一个：出错"); }
  void OnSkippedVideo() override { Diagnostic("再看一个：跳过"); }
  void OnRewardArrived(bool verified, int rewardType, const std::map<std::string, std::string>&) override {
    Diagnostic("再看一个：奖励通知（不发放） verify=" + std::to_string(verified) + " type=" + std::to_string(rewardType));
  }

 private:
  void Diagnostic(std::string line) {
    // Posts straight to the queue without looking up the manager, since the call needs nothing but
    // its own line of text.
    if (auto queue = queue_.lock()) queue->Post([line = std::move(line)] { engine::Log::Info(line); });
  }
  std::weak_ptr<engine::MainThreadQueue> queue_;
};

ADManager* ADManager::Instance() { return TheInstance().get(); }

ADManager& ADManager::Create(std::unique_ptr<engine::RewardedAdService> service, engine::AdSettings settings,
                             std::function<engine::Node*()> overlay) {
  if (auto* existing = Instance()) {
    engine::Log::Warning("ADManager exists already; the new one is dropped");
    return *existing;
  }
  // The instance is stored before Start() runs, because queued calls find the manager through
  // Instance(). The private constructor rules out make_unique.
  TheInstance().reset(new ADManager(std::move(service), std::move(settings), std::move(overlay)));
  TheInstance()->Start();
  return *TheInstance();
}

// reset() clears the pointer before it deletes the manager, so Instance() is already null while
// the destructor runs.
void ADManager::DestroyForTests() { TheInstance().reset(); }

ADManager::ADManager(std::unique_ptr<engine::RewardedAdService> service, engine::AdSettings settings,
                     std::function<engine::Node*()> overlay)
    : service_(std::move(service)),
      settings_(std::move(settings)),
      overlay_(std::move(overlay)),
      queue_(std::make_shared<engine::MainThreadQueue>()) {}

ADManager::~ADManager() {
  // Unregistered first: the frame callback holds a bare this and must not run on a manager being
  // taken apart.
  frame_.UnRegister();
  if (rewardAd) rewardAd->Dispose();
  rewardAd.reset();
  // The service joins its threads; the queue dies after it.
  service_.reset();
  // The tip hangs under the overlay's node and would outlive the manager, so it is removed here
  // unless its removal is already queued.
  if (engine::Node* tip = tipsText.Get(); tip && !tip->IsDestroyQueued()) tip->Destroy();
}

void ADManager::Start() {
  if (started_) return;
  started_ = true;
  // Whichever thread calls Start() counts as the main thread. It must be the one that drains the
  // queue, or OnRewardArrived refuses every reward.
  mainThread_ = std::this_thread::get_id();
  // The systems are looked up when a reward is applied (AdRewards), not
  // held: the manager outlives any one architecture in tests.

  engine::AdServiceConfig config;
  config.appId = settings_.appId;
  config.appName = settings_.appName;
  config.useMediation = kUseMediation;
  config.debug = true;
  config.mediationLocalConfig = settings_.mediationLocalConfig;
  config.userSegment = settings_.userSegment;
  config.canUsePhoneState = false;
  config.canUseLocation = false;
  config.latitude = 39.4;
  config.longitude = 115.7;
  config.canUseOaid = false;
  config.limitPersonalAds = false;
  config.programmaticRecommend = false;
  config.forbidCaid = false;
  config.ageGroup = 0;
  config.paid = false;
  config.titleBarTheme = 0;
  config.keywords = "";
  engine::Log::Info(settings_.Describe());

  std::weak_ptr<engine::MainThreadQueue> weakQueue = queue_;
  // The callback holds the queue weakly and no this, as it may run on a service thread. Readiness
  // is asked later, in the queued call, and reads as false when the manager is gone.
  service_->Init(config, [weakQueue](bool success, const std::string& message) {
    if (auto queue = weakQueue.lock())
      queue->Post([success, message] {
        auto* m = ADManager::Instance();
        const bool ready = m && m->service_->IsReady();
        engine::Log::Info("广告服务启动: success=" + std::to_string(success) + " message=" + message +
                          " ready=" + std::to_string(ready));
      });
  });
  frame_ = engine::FrameEvent::Register([this](float dt) { Update(dt); });
}

void ADManager::Update(float deltaSec) {
  // Drained before the timeout test, so an answer already waiting ends its load instead of being
  // counted as late.
  queue_->Drain();
  if (loadSerial_ != 0) {
    loadAgeSec_ += deltaSec;
    if (loadAgeSec_ >= kLoadTimeoutSec) {
      engine::Log::Warning("激励视频加载超时，允许重新加载");
      // This does not cancel the service's load. It frees the slot, and a late answer then fails
      // the serial test in OnLoaded. No new load starts here; that waits for the next request.
      loadSerial_ = 0;
    }
  }
  // Runs its body once: with steps of 0.4 s the delay goes from 1.0 to about 0.6, 0.2 and -0.2,
  // fires on the third frame, and is never above zero again.
  if (startDelaySec_ > 0) {
    startDelaySec_ -= deltaSec;
    if (startDelaySec_ <= 0) {
      LoadRewardAd();
      SetUpTipsText();
    }
  }
}

// May be called again at any time: it builds the tip on the first call that finds a parent, moves
// an existing tip when the overlay's node has changed, and leaves the tip hidden with the default
// words.
void ADManager::SetUpTipsText() {
  engine::Node* parent = overlay_ ? overlay_() : nullptr;
  engine::Node* tip = tipsText.Get();
  if (!tip && parent) {
    auto tree = engine::Resources::Template("adTipsText");
    if (!tree) {
      engine::Log::Error("ADManager: no layout \"adTipsText\"; the no-advert tip is plain");
      tree = engine::Node::Create("adTipsText");
      // The child must keep this exact spelling, as the binder below looks the label up by the
      // same name.
      tree->CreateChild("textTIps")->AddComponent<engine::Text>();
    }
    tip = parent->AddChild(std::move(tree));
    tipsText = tip;
    engine::Binder binder(tip);
    binder(tipLabel_, "textTIps", engine::Need::Optional);
  } else if (tip && parent && tip->Parent() != parent) {
    tip->SetParent(parent, false);
  }
  // Without an overlay node there is no tip yet. ShowTip then only logs its message and tries
  // again next time.
  if (!tip) return;
  // Hidden until ShowTip plays it; ShowTip takes an active tip for one still running and would not
  // start it.
  tip->SetActive(false);
  if (tipLabel_) tipLabel_->text = engine::Tr(kNoAdvertTip);
}

void ADManager::ShowRewardAd(AwardType awardType, int fitmentLevelID, int payBoxID) {
  // Compared as a number, since a cast can put values into the enum that it does not name.
  const int t = static_cast<int>(awardType);
  if (t < 0 || t >= kAwardTypeCount) return;
  if (!AdRewards::IsAvailable(awardType)) {
    // A refused offer says why (the day's adverts of the kind are used up).
    engine::Log::Info(std::string("advert not offered now: ") + AwardTypeName(awardType));
    ShowTip(kUsedUpTip);
    return;
  }
  // The reward notification brings no IDs, so they are kept in the manager, where OnRewardArrived
  // reads them. Each is written only for its own award type; a coin offer leaves both alone.
  if (awardType == AwardType::PayBoxUnLocked) this->payBoxID = payBoxID;
  if (awardType == AwardType::ActivityBuilding) FitmentLevelID = fitmentLevelID;
  WaitForAdd(awardType);
}

// Does not wait or remember the request: with no video held, the player has to ask again once one
// has loaded. If a load is already running, LoadRewardAd does nothing and the tip still appears.
void ADManager::WaitForAdd(AwardType awardType) {
  if (rewardAd) {
    ShowReward(awardType);
    return;
  }
  LoadRewardAd();
  ShowTip(kNoAdvertTip);
}

void ADManager::ShowTip(const char* message) {
  // Covers a request made before the start-up delay in Update has built the tip.
  if (!tipsText) SetUpTipsText();
  engine::Node* tip = tipsText.Get();
  if (!tip) {
    engine::Log::Info(message);
    return;
  }
  if (tipLabel_) tipLabel_->text = engine::Tr(message);
  // A tip already on its way stays the only one, with the new words.
  if (tip->ActiveSelf()) return;
  ShowPopUpCommand command(*tip);
  command.popDuration = 0.2;
  command.stayTime = 0.8;
  Stowlark::Interface().SendCommand(command);
}

void ADManager::LoadRewardAd() {
  if (loadSerial_ != 0) {
    engine::Log::Info("激励视频正在加载，不重复加载");
    return;
  }
  // A held video is thrown away for the new one, so a caller that wants to keep it must test
  // rewardAd first, as WaitForAdd does.
  if (rewardAd) {
    rewardAd->Dispose();
    rewardAd.reset();
  }
  engine::AdSlot slot;
  slot.slotId = settings_.rewardedSlotId;
  slot.userId = settings_.userId;
  slot.orientationVertical = true;
  slot.mediaExtra = settings_.mediaExtra;
  slot.mediationExtras = settings_.mediationExtras;
  slot.scenarioId = settings_.scenarioId;
  slot.bidNotify = true;
  slot.useSurfaceView = false;
  // Set before the service is called, so that the answer finds its serial. With the shared counter
  // the first load gets 1, its showing 2 and the load after closing 3. Zero is never handed out
  // and means none.
  loadSerial_ = nextSerial_++;
  loadAgeSec_ = 0.0;
  ++loadCount_;
  Diagnose(engine::Tr("加载中"));
  service_->LoadRewardVideoAd(slot, std::make_shared<LoadListener>(queue_, loadSerial_));
}

void ADManager::OnLoaded(int serial, std::shared_ptr<engine::RewardedAd> ad) {
  // Example: load 1 timed out and load 2 is running. An answer for 1 does not match, so its video
  // is disposed of and load 2 goes on.
  if (serial != loadSerial_) {
    // A load given up after its timeout: its video is not kept. A network
    // that reports a load twice sends the held video again: it stays.
    if (ad && ad != rewardAd) ad->Dispose();
    return;
  }
  loadSerial_ = 0;
  rewardAd = std::move(ad);
  Diagnose(engine::Tr("已加载"));
}

void ADManager::OnLoadError(int serial, int code, const std::string& message) {
  engine::Log::Warning("激励视频加载失败 code=" + std::to_string(code) + " message=" + message);
  // An error from a load already given up must not end the newer one. There is no retry here; the
  // next request starts a load.
  if (serial == loadSerial_) loadSerial_ = 0;
  Diagnose(engine::Tr("加载失败"));
}

void ADManager::ShowReward(AwardType awardType) {
  if (!rewardAd) {
    engine::Log::Error("没有可展示的激励视频");
    Diagnose(engine::Tr("请先加载广告"));
    return;
  }
  // A second showing would overwrite showSerial_, and the reward and close of the first would then
  // be refused as stale. Only OnClosed sets it back to zero.
  if (showSerial_ != 0) {
    engine::Log::Info("激励视频正在展示，忽略新的请求");
    return;
  }
  showSerial_ = nextSerial_++;
  // Stays true until a verified reward is accepted or the advert closes; it is what limits a
  // showing to one payment.
  rewardDue_ = true;
  std::weak_ptr<engine::MainThreadQueue> weakQueue = queue_;
  // The listeners are attached before the video starts, so its first notifications are not missed.
  rewardAd->SetRewardAdInteractionListener(std::make_shared<ShowListener>(queue_, showSerial_, awardType));
  rewardAd->SetRewardPlayAgainInteractionListener(std::make_shared<PlayAgainListener>(queue_));
  rewardAd->SetDownloadListener([weakQueue](engine::AppDownloadStatus status) {
    if (auto queue = weakQueue.lock())
      queue->Post([status] { engine::Log::Info("下载状态 " + std::to_string(static_cast<int>(status))); });
  });
  rewardAd->SetAdInteractionListener([weakQueue](int code, const std::map<std::string, std::string>& map) {
    if (auto queue = weakQueue.lock())
      queue->Post([code, e = ExtraText(map)] { engine::Log::Info("广告交互 " + std::to_string(code) + " " + e); });
  });
  rewardAd->SetRewardPlayAgainController([](int nextPlayAgainCount) {
    // Runs on the service's thread: it only answers.
    return engine::PlayAgainAnswer{true, engine::Tr("金币"),
                                   engine::Fmt(engine::Tr("{0}个"), {std::to_string(nextPlayAgainCount)})};
  });
  rewardAd->ShowRewardVideoAd();
}

// For logs and the status line only; paying and closing do not depend on it having run.
void ADManager::OnShown(int serial) {
  if (serial != showSerial_ || !rewardAd) return;
  const engine::MediationInfo info = rewardAd->GetMediationInfo();
  engine::Log::Info("激励视频展示 network=" + info.shownNetwork + " ecpm=" + info.shownEcpm + " best=" + info.bestEcpm +
                    " bidding=" + std::to_string(info.multiBiddingEcpm.size()) +
                    " cached=" + std::to_string(info.cachedEcpm.size()) + " loads=" + std::to_string(info.loadInfos.size()));
  Diagnose(engine::Tr("展示中"));
}

void ADManager::OnClosed(int serial) {
  // A repeated close stops here. Without this test it would dispose of the video loaded since the
  // first one.
  if (serial != showSerial_) return;
  // Read before the reset below: still true means that no verified reward was accepted during this
  // showing.
  const bool closedEarly = rewardDue_;
  showSerial_ = 0;
  rewardDue_ = false;
  // A video serves one showing. It is released before LoadRewardAd fetches the next.
  if (rewardAd) rewardAd->Dispose();
  rewardAd.reset();
  Diagnose(engine::Tr("已关闭"));
  LoadRewardAd();
  if (closedEarly) ShowTip(kWholeAdvertTip);
  // The screens show the reward now that the advert no longer covers them.
  if (auto paid = std::exchange(paidToShow_, std::nullopt)) AdRewards::Show(*paid);
}

void ADManager::OnRewardArrived(int serial, AwardType awardType, bool verified, int rewardType,
                                const std::string& extra) {
  engine::Log::Info("激励视频奖励 verify=" + std::to_string(verified) + " rewardType=" + std::to_string(rewardType) +
                    " extra=" + extra);
  if (std::this_thread::get_id() != mainThread_) {
    engine::Log::Error("奖励通知不在主线程，不发放");
    return;
  }
  // Refuses a second notification for the same showing, and one that arrives after OnClosed has
  // cleared the serial.
  if (serial != showSerial_ || !rewardDue_) {
    engine::Log::Warning("重复或过期的奖励通知，不发放");
    return;
  }
  // rewardDue_ stays true here, so a verified notification later in the same showing can still
  // pay; if none comes, closing shows the whole-advert tip.
  if (!verified) {
    engine::Log::Warning("奖励未通过校验，不发放");
    return;
  }
  // Cleared before paying, so a repeat is refused even when Pay() grants nothing. In that case
  // paidToShow_ stays empty and closing tells the screens nothing.
  rewardDue_ = false;
  ++rewardCount_;
  // The records at once, so a game closed during the advert keeps them;
  // the screens' half (flights, popups closing) once the advert is gone.
  paidToShow_ = AdRewards::Pay(AdReward{awardType, FitmentLevelID, payBoxID}, CuePropQuantity);
  if (showSerial_ == 0 && paidToShow_) AdRewards::Show(*std::exchange(paidToShow_, std::nullopt));
}

// Both status lines are optional: an unset reference or a node without a Text component is passed
// over.
void ADManager::Diagnose(const std::string& status) {
  for (engine::NodeRef* ref : {&information, &text})
    if (engine::Node* node = ref->Get())
      if (auto* t = node->GetComponent<engine::Text>()) t->text = status;
}

}  // namespace stowlark
