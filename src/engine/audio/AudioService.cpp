/*
 * Holds the state of music, sounds and voice, and passes on to the backend what the switches and
 * the pause allow. The last music asked for stays remembered after a stop, so UseBackend and
 * SetMusicOn can start it again through PlayMusic. Sounds and voices are recorded before the file,
 * backend and pause are checked, so the record also holds requests that made no sound.
 */
#include "engine/audio/AudioService.h"

#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace engine {

AudioService& AudioService::Instance() {
  static AudioService service;
  return service;
}

void AudioService::UseBackend(std::unique_ptr<AudioBackend> backend) {
  if (backend_) backend_->StopMusic();
  backend_ = std::move(backend);
  if (musicPlaying_) {
    // Cleared first so that the StopMusic inside PlayMusic sends no stop to the new backend. The
    // music starts over from its beginning.
    musicPlaying_ = false;
    PlayMusic(music_, musicLoop_);
  }
}

std::string AudioService::FileOf(const std::string& name) {
  return (Paths::AssetsDir() / "audio" / (name + ".ogg")).string();
}

bool AudioService::Exists(const std::string& name, std::string& path) {
  path = FileOf(name);
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec)) return true;
  if (reportedMissing_.insert(name).second) Log::Warning("audio: missing sound file " + path);
  return false;
}

void AudioService::PlayMusic(const std::string& name, bool loop) {
  StopMusic();
  music_ = name;
  musicLoop_ = loop;
  if (!musicOn_) return;
  // Set whether or not a backend or file exists, so silent runs still report the music and a later
  // UseBackend can start it.
  musicPlaying_ = true;
  std::string path;
  // The pause follows a successful start, because the backend was paused before this music
  // existed.
  if (backend_ && Exists(name, path) && backend_->PlayMusic(path, loop) && paused_) backend_->Pause();
}

void AudioService::StopMusic() {
  if (backend_ && musicPlaying_) backend_->StopMusic();
  musicPlaying_ = false;
}

void AudioService::SetMusicOn(bool on) {
  musicOn_ = on;
  if (!on) {
    StopMusic();
  } else if (!musicPlaying_ && !music_.empty()) {
    PlayMusic(music_, musicLoop_);
  }
}

void AudioService::PlaySound(const std::string& name) {
  if (!soundOn_) return;
  played_.push_back(name);
  std::string path;
  // Exists is tested first, so a missing file is logged even without a backend. A sound asked for
  // during a pause is dropped, not queued.
  if (Exists(name, path) && backend_ && !paused_) backend_->PlaySound(path);
}

void AudioService::PlayVoice(const std::string& name) {
  if (!soundOn_) return;
  played_.push_back(name);
  std::string path;
  if (Exists(name, path) && backend_ && !paused_) backend_->PlayVoice(path);
}

void AudioService::Pause() {
  if (paused_) return;
  paused_ = true;
  if (backend_) backend_->Pause();
}

void AudioService::Resume() {
  if (!paused_) return;
  paused_ = false;
  if (backend_) backend_->Resume();
}

double AudioService::MusicPositionSec() const {
  return backend_ && musicPlaying_ ? backend_->MusicPositionSec() : -1.0;
}

void AudioService::StopVoice() {
  if (backend_) backend_->StopVoice();
}

std::vector<std::string> AudioService::TakePlayedSounds() {
  std::vector<std::string> out;
  out.swap(played_);
  return out;
}

void AudioService::Reset() {
  StopMusic();
  backend_.reset();
  music_.clear();
  musicLoop_ = true;
  musicOn_ = soundOn_ = true;
  paused_ = false;
  played_.clear();
  reportedMissing_.clear();
}

}  // namespace engine
