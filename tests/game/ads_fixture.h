#pragma once
// A headless game with the advert manager on the offline demo service.
// The demo loads at once (no wall-clock wait): Pump() waits for the
// service's thread and then runs frames, so every hand-over to the main
// thread has happened when it returns.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/GameReset.h"
#include "support/PanelParts.h"
#include "core/PlayerDataSystem.h"
#include "core/Stowlark.h"
#include "engine/ads/DemoAdScreen.h"
#include "engine/ads/DemoRewardedAd.h"
#include "engine/ads/DemoRewardedAdService.h"
#include "engine/app/HeadlessHost.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioService.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "play/PlayLayer.h"
#include "play/UIViewSystem.h"
#include "puzzle/PuzzleSystems.h"
#include "shell/ADManager.h"
#include "core/ShopSystem.h"
#include "support/TempDataDir.h"

namespace adstest {

using stowlark::ADManager;
using stowlark::AwardType;
using stowlark::PlayerType;
using testsupport::Part;

class AdsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    ResetEngine();
    stowlark::InstallPuzzleSystems();
    stowlark::RegisterPlayLayer();
    stowlark::ShopSystem::Install();
    ADManager::InstallAdvertRouting();
  }
  void TearDown() override {
    ResetEngine();
    engine::Log::SetEcho(true);
  }
  static void ResetEngine() { testsupport::ResetGameState(); }

  // The manager on a demo service with a 5 s advert; with `started` the
  // first video has loaded.
  ADManager& StartManager(bool started = true) {
    engine::AdSettings settings;
    settings.demoLoadDelaySec = 0.0;
    settings.demoCountdownSec = 5.0;
    auto overlay = [] { return &engine::PanelService::Instance().LayerNode(engine::Layer::Top); };
    auto service = std::make_unique<engine::DemoRewardedAdService>(settings, overlay);
    demo_ = service.get();
    ADManager& manager = ADManager::Create(std::move(service), settings, overlay);
    if (started) {
      host_.Advance(1.0);  // the start-up delay
      Pump();
    }
    return manager;
  }
  // Lets the service's thread finish and the main thread take its calls.
  void Pump() {
    for (int i = 0; i < 4; ++i) {
      demo_->WaitIdle();
      host_.Step();
    }
  }

  // The demo advert on screen, null when none.
  engine::DemoAdScreen* Screen() {
    auto* manager = ADManager::Instance();
    if (!manager || !manager->rewardAd) return nullptr;
    return static_cast<engine::DemoRewardedAd&>(*manager->rewardAd).Screen();
  }
  // Watches the advert on screen to its end and closes it.
  void WatchToTheEnd() {
    ASSERT_NE(Screen(), nullptr);
    host_.Advance(5.1);
    Pump();
    CloseAdvert();
  }
  void CloseAdvert() {
    ASSERT_NE(Screen(), nullptr);
    Screen()->Root()->Find("**/btnAdClose")->GetComponent<engine::Button>()->onClick.Invoke();
    Pump();
  }

  static void Click(engine::Node* node) {
    ASSERT_NE(node, nullptr);
    auto* button = node->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    if (button->interactable) button->onClick.Invoke();
  }
  static std::string TextOf(engine::Node* node) {
    auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string("<no text>");
  }

  stowlark::PlayerDataSystem& Players() {
    return stowlark::Stowlark::Interface().GetSystem<stowlark::PlayerDataSystem>();
  }
  int Slot(PlayerType type) { return Players().Value(type); }
  void SetSlot(PlayerType type, int value) { Players().Price(type).SetValue(value); }

  testsupport::TempDataDir data_;
  engine::HeadlessHost host_{720, 1560};
  engine::DemoRewardedAdService* demo_ = nullptr;
};

}  // namespace adstest
