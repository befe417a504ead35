#pragma once
// Puts the process-wide game and engine state back to a fresh start between
// tests that run screens: panels first (their teardown still reaches the
// systems), then the architecture, the hooks the layers install (the advert
// route, the advert reward registrations, the package reader), timers,
// tweens, sounds, the foreground and resources.
#include <optional>

#include "core/AdRewardEvents.h"
#include "core/AdvertRouting.h"
#include "core/StorageSystem.h"
#include "core/Stowlark.h"
#include "engine/app/AppLifecycle.h"
#include "engine/assets/AnimationLibrary.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioService.h"
#include "engine/app/Stage.h"
#include "engine/panels/PanelService.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Node.h"
#include "shell/ADManager.h"

namespace testsupport {

inline void ResetGameState() {
  stowlark::ADManager::DestroyForTests();
  engine::PanelService::Instance().Reset();
  engine::PanelService::Instance().ClearRegistry();
  engine::Stage::ClearQuitRequest();
  stowlark::Stowlark::ResetForTests();
  stowlark::AdvertRouting::SetRoute(nullptr);
  stowlark::AdRewardEvents::ClearForTests();
  stowlark::StorageSystem::SetPackageReader(nullptr);
  engine::TweenManager::Instance().KillAll();
  engine::Scheduler::Instance().CancelAll();
  engine::Node::FlushDestroyQueue();
  engine::AudioService::Instance().Reset();
  engine::AppLifecycle::Reset();
  engine::Resources::Clear();
  engine::AnimationLibrary::Set(std::nullopt);
}

}  // namespace testsupport
