#include "play/PausePanel.h"

#include <string>

#include "core/Stowlark.h"
#include "engine/audio/AudioService.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "play/StoragePanel.h"
#include "play/UIViewSystem.h"
#include "puzzle/StoragePlaySystem.h"
#include "engine/ui/WidgetAccess.h"

namespace stowlark {

using engine::Node;

void PausePanel::OnInit(engine::PanelData*) {
  Bind(darkBG, "darkBG");
  Bind(toggleMusic, "toggleMusic");
  Bind(musicFrame, "musicFrame");
  Bind(textMusicState, "textMusicState");
  Bind(toggleVoice, "toggleVoice");
  Bind(voiceFrame, "voiceFrame");
  Bind(textVoiceState, "textVoiceState");
  Bind(backHomeButton, "backHomeButton");
  Bind(continueGameButton, "continueGameButton");
  Bind(restGameButton, "restGameButton");
  music_ = {toggleMusic, musicFrame, textMusicState, "musicOpenIcon", "musicCloseIcon", kMusicState, nullptr};
  voice_ = {toggleVoice, voiceFrame, textVoiceState, "voiceOpenIcon", "voiceCloseIcon", kVoiceState, nullptr};
}

void PausePanel::PausePanelInit() {
  OnClick(darkBG.Get(), [this] { Hide(); });
  OnClick(continueGameButton.Get(), [this] { Hide(); });
  OnClick(backHomeButton.Get(), [this] {
    // The saved board is shown again at the next opening.
    Stowlark::Interface().GetSystem<StoragePlaySystem>().IsNewLevel.SetValue(false);
    Play().Close();
  });
  OnClick(restGameButton.Get(), [this] { Play().OpenResetConfirm(); });

  auto* music = engine::ComponentIn<engine::Toggle>(toggleMusic.Get());
  auto* voice = engine::ComponentIn<engine::Toggle>(toggleVoice.Get());
  if (music) {
    music->onValueChanged.RemoveAllListeners();
    music->onValueChanged.AddListener([this](bool on) { OnMusicSwitched(on); });
  }
  if (voice) {
    voice->onValueChanged.RemoveAllListeners();
    voice->onValueChanged.AddListener([this](bool on) { OnVoiceSwitched(on); });
  }
  // The toggles belong to this panel's tree, but their listeners point at
  // this object: they go with it.
  UnregisterWhenDestroyed(engine::Unregister([music = engine::NodeRef(toggleMusic), voice = engine::NodeRef(toggleVoice)] {
    for (const engine::NodeRef& ref : {music, voice})
      if (auto* toggle = engine::ComponentIn<engine::Toggle>(ref.Get())) toggle->onValueChanged.RemoveAllListeners();
  }));
  // The switches start as the preferences say; a change runs the handler.
  // One that is already in that state is drawn without a slide.
  const struct {
    engine::Toggle* toggle;
    Switch* sw;
    void (PausePanel::*handler)(bool);
  } switches[] = {{music, &music_, &PausePanel::OnMusicSwitched}, {voice, &voice_, &PausePanel::OnVoiceSwitched}};
  for (const auto& s : switches) {
    if (!s.toggle) continue;
    const bool on = engine::Preferences::GetInt(s.sw->preference, 1) == 1;
    if (s.toggle->IsOn() != on) {
      s.toggle->SetIsOn(on);
    } else {
      (this->*s.handler)(on);
    }
    if (s.sw->slide) s.sw->slide->Complete();
  }
}

void PausePanel::OnMusicSwitched(bool on) {
  Switched(music_, on, [](bool v) { engine::AudioService::Instance().SetMusicOn(v); });
}

void PausePanel::OnVoiceSwitched(bool on) {
  Switched(voice_, on, [](bool v) { engine::AudioService::Instance().SetSoundOn(v); });
}

void PausePanel::Switched(Switch& s, bool on, std::function<void(bool)> apply) {
  Node* toggle = s.toggle.Get();
  Node* knob = toggle ? toggle->FindChild("Background") : nullptr;
  if (knob) {
    if (auto* image = knob->GetComponent<engine::Image>()) UIViewSystem::Instance().SetSprite(*image, on ? s.onIcon : s.offIcon);
    if (s.slide) s.slide->Kill();
    s.slide = engine::Tweens::LocalMoveX(*knob, on ? kKnobOnX : kKnobOffX, kKnobSlideSec);
    s.slide->OnComplete([apply, on] { apply(on); });
  } else {
    apply(on);
  }
  if (Node* frame = s.frame.Get())
    if (auto* image = frame->GetComponent<engine::Image>()) UIViewSystem::Instance().SetSprite(*image, on ? "openFrame" : "closeFrame");
  if (Node* label = s.text.Get())
    if (auto* text = label->GetComponent<engine::Text>()) text->text = on ? "开启" : "关闭";
  engine::Preferences::SetInt(s.preference, on ? 1 : 0);
  engine::Preferences::Save();
}

}  // namespace stowlark
