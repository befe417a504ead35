#include "play/SettingSwitch.h"

#include "engine/audio/AudioService.h"
#include "engine/platform/Language.h"
#include "engine/platform/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Translation.h"
#include "play/ButtonExtensions.h"
#include "play/UIViewSystem.h"

namespace stowlark {

namespace {
engine::Toggle* ToggleAt(const engine::NodeRef& node) {
  return node ? node->GetComponent<engine::Toggle>() : nullptr;
}
void SetSprite(engine::Node* node, const char* sprite) {
  if (auto* image = node ? node->GetComponent<engine::Image>() : nullptr) UIViewSystem::Instance().SetSprite(*image, sprite);
}
}  // namespace

SettingSwitch::~SettingSwitch() {
  // The toggle may outlive this switch (the panel object goes first).
  if (auto* t = ToggleAt(toggle)) t->onValueChanged.RemoveAllListeners();
}

void SettingSwitch::BindMusic(engine::Node* t, engine::Node* f, engine::Node* x) {
  Bind(t, f, x, kMusic, [](bool on) { engine::AudioService::Instance().SetMusicOn(on); });
}

void SettingSwitch::BindVoice(engine::Node* t, engine::Node* f, engine::Node* x) {
  Bind(t, f, x, kVoice, [](bool on) { engine::AudioService::Instance().SetSoundOn(on); });
}

void SettingSwitch::Bind(engine::Node* t, engine::Node* f, engine::Node* x, Look look, std::function<void(bool)> apply) {
  toggle = t;
  frame = f;
  text = x;
  look_ = look;
  apply_ = std::move(apply);
}

void SettingSwitch::Start(bool clickSound) {
  auto* t = ToggleAt(toggle);
  if (!t) return;
  t->onValueChanged.RemoveAllListeners();
  if (clickSound) ButtonExtensions::AddClickSound(*t);
  t->onValueChanged.AddListener([this](bool on) { Switched(on); });
  const bool on = engine::Preferences::GetInt(look_.preference, 1) == 1;
  // A change runs the handler; a toggle already in that state is drawn here.
  if (t->IsOn() != on) {
    t->SetIsOn(on);
  } else {
    Switched(on);
  }
  if (slide_) slide_->Complete();
}

void SettingSwitch::Switched(bool on) {
  if (engine::Node* knob = toggle ? toggle->FindChild("Background") : nullptr) {
    SetSprite(knob, on ? look_.onIcon : look_.offIcon);
    if (slide_) slide_->Kill();
    slide_ = engine::Tweens::LocalMoveX(*knob, on ? kKnobOnX : kKnobOffX, kKnobSlideSec);
  }
  SetSprite(frame.Get(), on ? "openFrame" : "closeFrame");
  engine::SetTextSource(text.Get(), [on] { return on ? engine::TrC("switch", "开启") : engine::TrC("switch", "关闭"); });
  engine::Preferences::SetInt(look_.preference, on ? 1 : 0);
  engine::Preferences::Save();
  if (apply_) apply_(on);
}

}  // namespace stowlark
