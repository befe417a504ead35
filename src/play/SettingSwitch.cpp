/*
 * Ties a toggle, its knob, frame and text to one stored preference and to a function that applies
 * the state. Bind comes first and then Start, which loads the preference and begins listening;
 * from there each flip runs through Switched, which draws, saves and applies in that order. The
 * untyped overloads turn nodes into widgets and join the same path. Without a knob bound_ stays
 * false, and Start and Switched do nothing.
 */
#include "play/SettingSwitch.h"

#include "engine/audio/AudioService.h"
#include "engine/panels/Binder.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Node.h"
#include "play/UIViewSystem.h"
#include "engine/platform/Language.h"
#include "engine/ui/Translation.h"

namespace stowlark {

namespace {

// A widget for a node handed over untyped; empty when it lacks the part.
template <typename T>
engine::Widget<T> WidgetAt(engine::Node* node) {
  engine::Widget<T> widget;
  if (!node || !node->GetComponent<T>()) return widget;
  engine::Binder binder(node);
  binder.Self(widget);
  return widget;
}

}  // namespace

SettingSwitch::~SettingSwitch() {
  // The toggle may outlive this switch (the panel object goes first).
  if (toggle_) toggle_->onValueChanged.RemoveAllListeners();
}

void SettingSwitch::BindMusic(const ToggleWidget& t, const FrameWidget& f, const TextWidget& x) {
  Bind(t, f, x, kMusic, [](bool on) { engine::AudioService::Instance().SetMusicOn(on); });
}

void SettingSwitch::BindVoice(const ToggleWidget& t, const FrameWidget& f, const TextWidget& x) {
  Bind(t, f, x, kVoice, [](bool on) { engine::AudioService::Instance().SetSoundOn(on); });
}

void SettingSwitch::Bind(const ToggleWidget& t, const FrameWidget& f, const TextWidget& x, Look look,
                         std::function<void(bool)> apply) {
  toggle_ = t;
  frame_ = f;
  text_ = x;
  look_ = look;
  apply_ = std::move(apply);
  // The knob is the toggle's own part: bound below it.
  engine::Binder parts(&toggle_.GetNode(), nullptr, [](const std::string& name) {
    engine::Log::Error("SettingSwitch: the toggle has no \"" + name + "\"");
  });
  parts(knob_, "Background");
  bound_ = static_cast<bool>(knob_);
}

void SettingSwitch::BindMusic(engine::Node* t, engine::Node* f, engine::Node* x) {
  Bind(t, f, x, kMusic, [](bool on) { engine::AudioService::Instance().SetMusicOn(on); });
}

void SettingSwitch::BindVoice(engine::Node* t, engine::Node* f, engine::Node* x) {
  Bind(t, f, x, kVoice, [](bool on) { engine::AudioService::Instance().SetSoundOn(on); });
}

void SettingSwitch::Bind(engine::Node* t, engine::Node* f, engine::Node* x, Look look, std::function<void(bool)> apply) {
  auto toggle = WidgetAt<engine::Toggle>(t);
  auto frame = WidgetAt<engine::Image>(f);
  auto text = WidgetAt<engine::Text>(x);
  // Leaves before anything is stored, so a new switch stays unbound and a later Start is harmless
  // to call.
  if (!toggle || !frame || !text) return;  // the panel reports the missing widget
  Bind(toggle, frame, text, look, std::move(apply));
}

void SettingSwitch::Start(bool clickSound) {
  // The flag outlasts this call: a later plain Start() keeps the last choice.
  silent_ = !clickSound;
  Start();
}

void SettingSwitch::Start() {
  if (!bound_) return;
  engine::Toggle& t = *toggle_;
  // Start may run again on the same toggle; without this each flip would be handled, and click,
  // once per Start.
  t.onValueChanged.RemoveAllListeners();
  // Only a flip by the player notifies: the state set here is drawn below.
  t.SetIsOn(engine::Preferences::GetInt(look_.preference, 1) == 1, false);
  // Runs at the start too, so the loaded state is also written back and applied, not just drawn.
  // Completing the slide that Draw began puts the knob at its end at once.
  Switched(t.IsOn());
  if (slide_) slide_->Complete();
  t.onValueChanged.AddListener([this](bool on) {
    if (!silent_) engine::PanelService::PlayClickSound(toggle_->clickSound);
    Switched(on);
  });
}

void SettingSwitch::Draw(bool on) {
  UIViewSystem::Instance().SetSprite(*knob_, on ? look_.onIcon : look_.offIcon);
  // A flip within the 0.2 s slide would otherwise leave two tweens moving the knob to opposite
  // ends.
  if (slide_) slide_->Kill();
  slide_ = engine::Tweens::LocalMoveX(knob_.GetNode(), on ? kKnobOnX : kKnobOffX, kKnobSlideSec);
  UIViewSystem::Instance().SetSprite(*frame_, on ? "openFrame" : "closeFrame");
  engine::SetTextSource(*text_, [on] { return on ? engine::TrC("switch", "开启") : engine::TrC("switch", "关闭"); });
}

void SettingSwitch::Switched(bool on) {
  if (!bound_) return;
  Draw(on);
  engine::Preferences::SetInt(look_.preference, on ? 1 : 0);
  engine::Preferences::Save();
  if (apply_) apply_(on);
}

}  // namespace stowlark
