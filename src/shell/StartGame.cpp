#include "shell/StartGame.h"

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioService.h"
#include "engine/panels/PanelService.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "shell/ADManager.h"
#include "shell/StartPanel.h"

namespace stowlark {

void StartGame::Start() {
  engine::Application::SetTargetFrameRate(60);
  engine::Resources::Sprite("");  // a second start of the loader is harmless
  // The canvas matches the width of its reference resolution.
  static_assert(engine::Canvas::kReferenceSize.x == 720.0f && engine::Canvas::kReferenceSize.y == 1560.0f);
  auto& audio = engine::AudioService::Instance();
  // The switch, not a stop: a switch turned on later starts the music again.
  audio.SetMusicOn(engine::Preferences::GetInt("musicState", 1) == 1);
  audio.PlayMusic("Ukulele Song", true);
  // The saved sound switch holds from the start, not only once a settings
  // screen has been opened.
  audio.SetSoundOn(engine::Preferences::GetInt("voiceState", 1) == 1);
  // One advert manager for the whole run; it loads its first video in 1 s.
  ADManager::CreateDefault();
  engine::PanelService::Instance().Open<StartPanel>(nullptr, engine::Layer::Common);
}

}  // namespace stowlark
