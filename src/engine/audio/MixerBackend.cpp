#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/platform/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {
constexpr int kVoiceChannel = 0;
constexpr int kChannels = 16;

#ifdef __EMSCRIPTEN__
// SDL makes the page's audio context inside its own script, where a
// constructor that throws (a browser out of audio contexts, or one that
// forbids them) stops the game's frame loop for good. Made here first, a
// failure means a game without sound; SDL then takes the context made.
bool MakeAudioContext() {
  return EM_ASM_INT({
    try {
      Module.SDL2 = Module.SDL2 || {};
      if (!Module.SDL2.audioContext) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return 0;
        Module.SDL2.audioContext = new Context();
      }
      return 1;
    } catch (e) {
      console.warn('stowlark: no audio context, playing without sound:', e);
      return 0;
    }
  }) != 0;
}
#endif
}  // namespace

std::unique_ptr<MixerBackend> MixerBackend::Open() {
#ifdef __EMSCRIPTEN__
  if (!MakeAudioContext()) {
    Log::Warning("audio: the browser gives no audio context, playing without sound");
    return nullptr;
  }
#endif
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no audio device: ") + SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("audio: cannot open the mixer: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(1);  // channel 0 is the voice
  return std::unique_ptr<MixerBackend>(new MixerBackend());
}

MixerBackend::~MixerBackend() {
  // Playback stops before the chunks and music it reads from are freed.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [path, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerBackend::PlayMusic(const std::string& path, bool loop) {
  StopMusic();
  music_ = Mix_LoadMUS(path.c_str());
  if (!music_) return false;
  // For music, -1 loops forever and 1 plays once; for channels, 0 means once.
  return Mix_PlayMusic(music_, loop ? -1 : 1) == 0;
}

void MixerBackend::StopMusic() {
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
}

Mix_Chunk* MixerBackend::Chunk(const std::string& path) {
  auto it = chunks_.find(path);
  // A failed load is stored as null, so that path is not tried again.
  if (it == chunks_.end()) it = chunks_.emplace(path, Mix_LoadWAV(path.c_str())).first;
  return it->second;
}

bool MixerBackend::PlaySound(const std::string& path) {
  Mix_Chunk* chunk = Chunk(path);
  if (!chunk) return false;
  // No free channel just drops the sound, which is what a busy mixer should do.
  Mix_PlayChannel(-1, chunk, 0);
  return true;
}

bool MixerBackend::PlayVoice(const std::string& path) {
  Mix_Chunk* chunk = Chunk(path);
  if (!chunk) return false;
  // Naming the channel replaces whatever voice is still playing there.
  Mix_PlayChannel(kVoiceChannel, chunk, 0);
  return true;
}

void MixerBackend::StopVoice() { Mix_HaltChannel(kVoiceChannel); }

void MixerBackend::Pause() {
  Mix_PauseMusic();
  Mix_Pause(-1);
}

void MixerBackend::Resume() {
  Mix_ResumeMusic();
  Mix_Resume(-1);
}

double MixerBackend::MusicPositionSec() const { return music_ ? Mix_GetMusicPosition(music_) : -1.0; }

}  // namespace engine
