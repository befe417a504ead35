/*
 * Keeps one event per award type in a shared array; registering, sending and counting all reach it
 * through one range-checked lookup.
 */
#include "core/AdRewardEvents.h"

#include <array>

#include "engine/framework/Event.h"

namespace stowlark {
namespace {
using RewardEvent = engine::Event<const AdReward&>;

// Built on first use, so callers during static initialisation still find it constructed.
std::array<RewardEvent, kAwardTypeCount>& Events() {
  static std::array<RewardEvent, kAwardTypeCount> events;
  return events;
}

// PushForMore (9) gets the last slot; a cast value of 10 or -1 gets null.
RewardEvent* EventOf(AwardType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kAwardTypeCount ? &Events()[i] : nullptr;
}
}  // namespace

engine::Unregister AdRewardEvents::Register(AwardType type, Callback callback) {
  auto* event = EventOf(type);
  // For an out-of-range type the callback is dropped.
  return event ? event->Register(std::move(callback)) : engine::Unregister();
}

void AdRewardEvents::Send(const AdReward& reward) {
  if (auto* event = EventOf(reward.type)) event->Send(reward);
}

size_t AdRewardEvents::Count(AwardType type) {
  auto* event = EventOf(type);
  return event ? event->Count() : 0;
}

void AdRewardEvents::ClearForTests() {
  for (auto& event : Events()) event.Clear();
}

}  // namespace stowlark
