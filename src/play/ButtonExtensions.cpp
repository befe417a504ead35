/*
 * Routes button clicks and toggle changes to one sound call; the toggle's listener is wrapped in a
 * lambda because it receives a bool that the sound does not need.
 */
#include "play/ButtonExtensions.h"

#include "engine/audio/AudioService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace stowlark {
void ButtonExtensions::PlayClickSound() { engine::AudioService::Instance().PlaySound("clickSound"); }

void ButtonExtensions::AddClickSound(engine::Button& button) { button.onClick.AddListener(PlayClickSound); }

void ButtonExtensions::AddClickSound(engine::Toggle& toggle) {
  toggle.onValueChanged.AddListener([](bool) { PlayClickSound(); });
}

}  // namespace stowlark
