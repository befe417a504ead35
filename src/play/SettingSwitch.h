#pragma once
// One on/off switch of the audio settings, shared by the pause panel and the
// settings panel: a toggle whose child image "Background" is the knob, a
// frame picture and a state text ("开启"/"关闭"). The state lives in an int
// preference (1 on, 0 off, default 1).
#include <functional>

#include "engine/panels/Widget.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace stowlark {

class SettingSwitch {
 public:
  // Knob positions (local x) and its slide time.
  static constexpr float kKnobOnX = 115.0f;
  static constexpr float kKnobOffX = -90.8f;
  static constexpr double kKnobSlideSec = 0.2;

  struct Look {
    const char* onIcon;
    const char* offIcon;
    const char* preference;
  };
  static constexpr Look kMusic{"musicOpenIcon", "musicCloseIcon", "musicState"};
  static constexpr Look kVoice{"voiceOpenIcon", "voiceCloseIcon", "voiceState"};
  static constexpr Look kAdTips{"tipsOpenIcon", "tipsCloseIcon", "chekADTips"};

  using ToggleWidget = engine::Widget<engine::Toggle>;
  using FrameWidget = engine::Widget<engine::Image>;
  using TextWidget = engine::Widget<engine::Text>;

  SettingSwitch() = default;
  ~SettingSwitch();
  SettingSwitch(const SettingSwitch&) = delete;
  SettingSwitch& operator=(const SettingSwitch&) = delete;

  // The music switch drives the audio service's music, the voice switch its
  // sounds.
  void BindMusic(const ToggleWidget& toggle, const FrameWidget& frame, const TextWidget& text);
  void BindVoice(const ToggleWidget& toggle, const FrameWidget& frame, const TextWidget& text);
  // Any other switch of an int preference; `apply` (may be empty) runs on
  // each change.
  void Bind(const ToggleWidget& toggle, const FrameWidget& frame, const TextWidget& text, Look look,
            std::function<void(bool)> apply = {});
  // Legacy, untyped (being phased out): the nodes carrying the toggle, the
  // frame image and the text; a switch whose nodes are missing stays unbound.
  void BindMusic(engine::Node* toggle, engine::Node* frame, engine::Node* text);
  void BindVoice(engine::Node* toggle, engine::Node* frame, engine::Node* text);
  void Bind(engine::Node* toggle, engine::Node* frame, engine::Node* text, Look look,
            std::function<void(bool)> apply = {});

  // Sets the switch from the preference, drawn at once without a slide and
  // without a sound, then follows the player's flips: each one plays the
  // toggle's click sound (its layout's "clickSound") once and applies.
  void Start();
  // Legacy: Start with the click sound silenced when `clickSound` is false.
  void Start(bool clickSound);

  // A change of state: the knob's picture and slide, frame, text, the
  // preference written and flushed, and the audio switched at once (a panel
  // closed during the slide must not leave the two disagreeing).
  void Switched(bool on);

  const ToggleWidget& Toggle() const { return toggle_; }

 private:
  void Draw(bool on);

  ToggleWidget toggle_;
  FrameWidget knob_;
  FrameWidget frame_;
  TextWidget text_;
  Look look_{};
  std::function<void(bool)> apply_;
  engine::TweenPtr slide_;
  bool bound_ = false;
  bool silent_ = false;
};

}  // namespace stowlark
