#pragma once
#include <string>

namespace engine {

// What actually makes sound. AudioService decides what to play; a backend
// only plays files. Headless runs use none, so nothing touches a device.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Each returns false when the file cannot be played (missing, unreadable).
  virtual bool PlayMusic(const std::string& path, bool loop) = 0;
  virtual void StopMusic() = 0;
  virtual bool PlaySound(const std::string& path) = 0;
  virtual bool PlayVoice(const std::string& path) = 0;
  virtual void StopVoice() = 0;
  // Holds the music and every sound where they are; Resume goes on from there.
  virtual void Pause() {}
  virtual void Resume() {}
  // Seconds into the music; negative when it cannot be told.
  virtual double MusicPositionSec() const { return -1.0; }
};

}  // namespace engine
