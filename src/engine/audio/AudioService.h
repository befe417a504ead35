#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The game's audio service: background music with an on/off switch,
// one-shot sounds by name, one voice channel and a sound switch. A name is
// the file assets/audio/NAME.ogg (Ogg Vorbis). Every sound and voice that is played is
// also recorded, so headless runs and tests can see what the player would
// have heard; without a backend nothing reaches a device.
class AudioService {
 public:
  static AudioService& Instance();
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  // The backend to play through; null keeps the service silent (headless).
  void UseBackend(std::unique_ptr<AudioBackend> backend);

  // Starts the named music (the current one stops). While the music switch
  // is off it is only remembered, and starts when the switch goes on.
  void PlayMusic(const std::string& name, bool loop = true);
  // Stops the music; the switch set on restarts the last one.
  void StopMusic();
  // Off stops the music; on starts the last music asked for unless it plays.
  void SetMusicOn(bool on);
  bool IsMusicOn() const { return musicOn_; }
  // The music that is playing now, empty when none.
  std::string PlayingMusic() const { return musicPlaying_ ? music_ : std::string(); }

  // A one-shot sound; nothing while the sound switch is off.
  void PlaySound(const std::string& name);
  // Plays on the voice channel, cutting the voice that was playing.
  void PlayVoice(const std::string& name);
  void StopVoice();
  void SetSoundOn(bool on) { soundOn_ = on; }
  bool IsSoundOn() const { return soundOn_; }

  // The game left the screen: the music and sounds hold where they are
  // (music asked for meanwhile starts held); Resume goes on from there.
  void Pause();
  void Resume();
  bool IsPaused() const { return paused_; }
  // Seconds into the playing music; negative when none plays or the device
  // cannot tell.
  double MusicPositionSec() const;

  // Sounds and voices played since the last call, in order.
  std::vector<std::string> TakePlayedSounds();

  // Back to switches on, not paused, nothing playing, nothing recorded, no backend.
  void Reset();

  // The file of a sound name.
  static std::string FileOf(const std::string& name);

 private:
  AudioService() = default;
  // The file of `name` when it exists; logs a missing one once.
  bool Exists(const std::string& name, std::string& path);

  std::unique_ptr<AudioBackend> backend_;
  std::string music_;
  bool musicLoop_ = true;
  bool musicPlaying_ = false;
  bool musicOn_ = true;
  bool soundOn_ = true;
  bool paused_ = false;
  std::vector<std::string> played_;
  std::set<std::string> reportedMissing_;
};

}  // namespace engine
