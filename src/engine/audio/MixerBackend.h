#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// Plays through SDL_mixer: music on the music stream, one-shot sounds on
// any free channel, the voice on a reserved channel of its own so that
// stopping it never cuts a sound effect.
class MixerBackend : public AudioBackend {
 public:
  // Opens the audio device; null when there is none (the game stays silent).
  static std::unique_ptr<MixerBackend> Open();
  ~MixerBackend() override;

  bool PlayMusic(const std::string& path, bool loop) override;
  void StopMusic() override;
  bool PlaySound(const std::string& path) override;
  bool PlayVoice(const std::string& path) override;
  void StopVoice() override;
  void Pause() override;
  void Resume() override;
  double MusicPositionSec() const override;

 private:
  MixerBackend() = default;
  Mix_Chunk* Chunk(const std::string& path);

  std::map<std::string, Mix_Chunk*> chunks_;
  Mix_Music* music_ = nullptr;
};

}  // namespace engine
