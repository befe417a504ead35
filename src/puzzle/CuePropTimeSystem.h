#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/PlayerDataSystem.h"
#include "engine/framework/Architecture.h"
#include "engine/framework/BindableProperty.h"
#include "engine/framework/Unregister.h"

namespace stowlark {

// Counts the free-hint seconds (player slot CueCard) down while the game
// runs, subtracts the time the game was closed, stores the count every
// minute and keeps the text of the hint button.
class CuePropTimeSystem : public engine::System {
 public:
  static constexpr int SECONDS_IN_DAY = 86400;
  static constexpr int durationSaveTime = 60;

  void OnInit() override;

  // Starts the countdown when free seconds are left, less the time closed.
  void InitializeProp();

  // "剩余时间：{d}D{h}H" for a count of seconds, started hours counted whole.
  static std::string ConvertSecondsToDayHours(int seconds);
  // The hint footer: the time left, or the advert's offer once none is.
  static std::string FooterText(int seconds);

  // The local date-time text stored in "lastCloseGameTime".
  static std::string FormatLocalDateTime(int64_t unixSeconds);
  // The moment a stored text names; nothing when it cannot be read back.
  static std::optional<int64_t> ParseLocalDateTime(const std::string& text);

  // One frame of the countdown (the frame event calls it).
  void Tick(float deltaSec);

  bool IsCountdownRunning() const { return countdown_.has_value(); }

  engine::BindableProperty<std::string> lastCloseGameTime{"0"};
  engine::BindableProperty<std::string> viewTime;
  int propDurationInSeconds = 0;

 private:
  struct Countdown {
    float timerDay = 0;
    float timer = 0;
    int duration = 0;
  };

  void StartCountdown();
  void StoreCount();
  void OnCueCardChanged(int value);

  PlayerDataSystem* m_PlayerDataSystem = nullptr;
  std::optional<Countdown> countdown_;
  engine::UnregisterList registrations_;
};

}  // namespace stowlark
