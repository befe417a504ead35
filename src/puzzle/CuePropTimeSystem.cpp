#include "puzzle/CuePropTimeSystem.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/framework/FrameEvent.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Language.h"

namespace stowlark {
namespace {
constexpr const char* kLastCloseKey = "lastCloseGameTime";
constexpr const char* kAdvertText = engine::N_("*观看广告解锁1日免费提示");
}  // namespace

void CuePropTimeSystem::OnInit() {
  m_PlayerDataSystem = &GetSystem<PlayerDataSystem>();
  lastCloseGameTime.SetValueWithoutEvent(engine::Preferences::GetString(kLastCloseKey, "0"));
  registrations_.Add(lastCloseGameTime.Register([](const std::string& value) {
    engine::Log::Info("储存了上次关闭的时间");
    engine::Preferences::SetString(kLastCloseKey, value);
    engine::Preferences::Save();
  }));
  registrations_.Add(m_PlayerDataSystem->Price(PlayerType::CueCard).Register([this](const int& v) {
    OnCueCardChanged(v);
  }));
  InitializeProp();
}

void CuePropTimeSystem::InitializeProp() {
  const int cueCard = m_PlayerDataSystem->Value(PlayerType::CueCard);
  if (cueCard == 0) return;
  auto closedAt = lastCloseGameTime.Value() == "0" ? std::nullopt : ParseLocalDateTime(lastCloseGameTime.Value());
  if (!closedAt) {
    // No stored time, or a text this device cannot read back (its date format
    // changed): nothing is subtracted, but the free seconds still count down
    // from now, or they would never run out.
    if (lastCloseGameTime.Value() != "0")
      engine::Log::Warning("lastCloseGameTime cannot be read back: " + lastCloseGameTime.Value());
    propDurationInSeconds = cueCard;
    viewTime.SetValue(FooterText(propDurationInSeconds));
    lastCloseGameTime.SetValue(FormatLocalDateTime(engine::LocalClock::NowUnixSeconds()));
    StartCountdown();
    return;
  }
  const int64_t elapsed = engine::LocalClock::NowUnixSeconds() - *closedAt;
  engine::Log::Info("DataTime上次关闭的时间是：" + FormatLocalDateTime(*closedAt));
  engine::Log::Info("上次关闭距离这次的时间间距是：" + std::to_string(elapsed));
  const int64_t subtracted = elapsed > 0 ? elapsed : 0;  // a clock set back subtracts nothing
  const int64_t left = static_cast<int64_t>(cueCard) - subtracted;
  propDurationInSeconds = static_cast<int>(left < 0 ? 0 : left);
  engine::Log::Info("上次关闭距离这次的时间间距是：" + std::to_string(propDurationInSeconds));
  viewTime.SetValue(FooterText(propDurationInSeconds));
  // Time that ran out while the game was closed must empty the slot, or the
  // hint would stay free for ever.
  if (propDurationInSeconds == 0) m_PlayerDataSystem->Price(PlayerType::CueCard).SetValue(0);
  StartCountdown();
}

void CuePropTimeSystem::StartCountdown() {
  if (countdown_) return;
  countdown_ = Countdown{};
  registrations_.Add(engine::FrameEvent::Register([this](float dt) { Tick(dt); }));
}

void CuePropTimeSystem::Tick(float deltaSec) {
  if (!countdown_) return;
  Countdown& c = *countdown_;
  c.timerDay += deltaSec;
  c.timer += deltaSec;
  if (c.timer < 1) return;
  if (propDurationInSeconds <= 0) return;
  propDurationInSeconds -= 1;
  c.timer = 0;  // at most one second counts per frame
  c.duration += 1;
  if (c.duration >= durationSaveTime) StoreCount();
  // The text follows the count: it changes when an hour is used up.
  if (std::string text = FooterText(propDurationInSeconds); text != viewTime.Value()) viewTime.SetValue(std::move(text));
  // Time that runs out is stored at once: the slot must reach 0 for the hint
  // button to stop giving free hints.
  if (propDurationInSeconds == 0) StoreCount();
}

void CuePropTimeSystem::StoreCount() {
  m_PlayerDataSystem->Price(PlayerType::CueCard).SetValue(propDurationInSeconds);
  lastCloseGameTime.SetValue(FormatLocalDateTime(engine::LocalClock::NowUnixSeconds()));
  if (countdown_) countdown_->duration = 0;
}

void CuePropTimeSystem::OnCueCardChanged(int value) {
  // Every change counts from the slot's new value: time bought or granted
  // adds to what is left (the countdown's own stores change nothing).
  propDurationInSeconds = value;
  viewTime.SetValue(FooterText(value));
  // Time granted in a process that runs no countdown (a first grant, when no
  // time was ever stored) must start counting, or it would never run out.
  if (!countdown_ && value > 0) {
    propDurationInSeconds = value;
    lastCloseGameTime.SetValue(FormatLocalDateTime(engine::LocalClock::NowUnixSeconds()));
    StartCountdown();
  }
}

std::string CuePropTimeSystem::FooterText(int seconds) {
  return seconds > 0 ? ConvertSecondsToDayHours(seconds) : engine::Tr(kAdvertText);
}

std::string CuePropTimeSystem::ConvertSecondsToDayHours(int seconds) {
  // A started hour counts as a whole one, so time left never reads 0H.
  const int64_t startedHours = (std::abs(static_cast<int64_t>(seconds)) + 3599) / 3600;
  const int days = static_cast<int>(startedHours / 24);
  const int hours = static_cast<int>(startedHours % 24);
  return engine::Fmt(engine::Tr("剩余时间：{0}D{1}H"), {std::to_string(days), std::to_string(hours)});
}

std::string CuePropTimeSystem::FormatLocalDateTime(int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

std::optional<int64_t> CuePropTimeSystem::ParseLocalDateTime(const std::string& text) {
  std::tm tm{};
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                  &tm.tm_min, &tm.tm_sec, &consumed) != 6 ||
      consumed != static_cast<int>(text.size()))
    return std::nullopt;
  if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 ||
      tm.tm_sec > 60)
    return std::nullopt;
  tm.tm_year -= 1900;
  tm.tm_mon -= 1;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return static_cast<int64_t>(t);
}

}  // namespace stowlark
