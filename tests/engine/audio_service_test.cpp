/*
 * Checks what the audio service plays, records and holds back. The service keeps a list of the
 * sounds asked for, which tests empty with TakePlayedSounds, while a fake backend writes the calls
 * that get through to the device into calls_. Comparing the two shows where a switch, a pause, a
 * missing file or a missing backend stops a sound. The service is process-wide, so the fixture
 * resets it around each test and gives it a temporary audio folder and a new backend.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace {

using engine::AudioService;

// Records what reaches the device, to tell "played" from "only recorded".
struct FakeBackend : engine::AudioBackend {
  // Points at the fixture's list, which stays readable after the service has taken the backend.
  std::vector<std::string>* calls;
  explicit FakeBackend(std::vector<std::string>* c) : calls(c) {}
  bool PlayMusic(const std::string& path, bool loop) override {
    // Keeps the bare file name, since the folder differs from run to run: "Ukulele Song.ogg"
    // played in a loop becomes "music Ukulele Song loop".
    calls->push_back("music " + std::filesystem::path(path).stem().string() + (loop ? " loop" : ""));
    return true;
  }
  void StopMusic() override { calls->push_back("stop music"); }
  bool PlaySound(const std::string& path) override {
    calls->push_back("sound " + std::filesystem::path(path).stem().string());
    return true;
  }
  bool PlayVoice(const std::string& path) override {
    calls->push_back("voice " + std::filesystem::path(path).stem().string());
    return true;
  }
  void StopVoice() override { calls->push_back("stop voice"); }
  void Pause() override { calls->push_back("pause"); }
  void Resume() override { calls->push_back("resume"); }
};

class AudioServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("stowlark-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "audio");
    // The fake backend never opens the files, so they only have to exist; four bytes will do.
    for (const char* name : {"clickSound", "itemSelect", "typingSound", "Ukulele Song"})
      std::ofstream(dir_ / "audio" / (std::string(name) + ".ogg")) << "OggS";
    previousAssets_ = engine::Paths::AssetsDir();
    engine::Paths::SetAssetsDir(dir_);
    AudioService::Instance().Reset();
    AudioService::Instance().UseBackend(std::make_unique<FakeBackend>(&calls_));
  }
  void TearDown() override {
    AudioService::Instance().Reset();
    // The missing-file test sets a sink that refers to its local lines. Taking it off here works
    // even when an ASSERT ends that test early.
    engine::Log::SetSink({});
    engine::Paths::SetAssetsDir(previousAssets_);
    std::filesystem::remove_all(dir_);
  }
  AudioService& audio() { return AudioService::Instance(); }

  std::filesystem::path dir_, previousAssets_;
  std::vector<std::string> calls_;
};

TEST_F(AudioServiceTest, RecorderListsSoundsAndVoicesInOrderAndStartsAfreshAfterEachTake) {
  audio().PlaySound("clickSound");
  audio().PlayVoice("typingSound");
  audio().PlaySound("itemSelect");
  EXPECT_EQ(audio().TakePlayedSounds(), (std::vector<std::string>{"clickSound", "typingSound", "itemSelect"}));
  EXPECT_TRUE(audio().TakePlayedSounds().empty());
  audio().PlaySound("clickSound");
  EXPECT_EQ(audio().TakePlayedSounds(), std::vector<std::string>{"clickSound"});
  // Taking the sounds empties the recorder only; the backend's list still holds all four calls.
  EXPECT_EQ(calls_, (std::vector<std::string>{"sound clickSound", "voice typingSound", "sound itemSelect",
                                              "sound clickSound"}));
}

TEST_F(AudioServiceTest, SoundSwitchOffPlaysAndRecordsNothing) {
  audio().SetSoundOn(false);
  audio().PlaySound("clickSound");
  audio().PlayVoice("typingSound");
  EXPECT_TRUE(audio().TakePlayedSounds().empty());
  EXPECT_TRUE(calls_.empty());
  audio().SetSoundOn(true);
  audio().PlaySound("clickSound");
  // One sound, not three: what was asked for while the switch was off is not made up later.
  EXPECT_EQ(audio().TakePlayedSounds(), std::vector<std::string>{"clickSound"});
}

TEST_F(AudioServiceTest, MusicSwitchStopsAndRestartsTheLastMusic) {
  audio().PlayMusic("Ukulele Song", true);
  EXPECT_EQ(audio().PlayingMusic(), "Ukulele Song");
  audio().SetMusicOn(false);
  EXPECT_EQ(audio().PlayingMusic(), "");
  audio().SetMusicOn(true);
  EXPECT_EQ(audio().PlayingMusic(), "Ukulele Song");
  // The loop flag is remembered with the name, so the restart loops as well.
  EXPECT_EQ(calls_, (std::vector<std::string>{"music Ukulele Song loop", "stop music", "music Ukulele Song loop"}));
}

TEST_F(AudioServiceTest, StoppedMusicComesBackWhenTheSwitchIsTurnedOn) {
  // The launch starts the music and stops it again when "musicState" is 0;
  // the settings switch going on must bring it back.
  audio().PlayMusic("Ukulele Song", true);
  audio().StopMusic();
  EXPECT_EQ(audio().PlayingMusic(), "");
  // The switch was never turned off here, so the music comes back because none is playing, not
  // because the switch changed.
  audio().SetMusicOn(true);
  EXPECT_EQ(audio().PlayingMusic(), "Ukulele Song");
  audio().SetMusicOn(true);  // already playing: not restarted
  EXPECT_EQ(calls_, (std::vector<std::string>{"music Ukulele Song loop", "stop music", "music Ukulele Song loop"}));
}

TEST_F(AudioServiceTest, MusicAskedForWhileSwitchedOffWaitsForTheSwitch) {
  audio().SetMusicOn(false);
  audio().PlayMusic("Ukulele Song", true);
  EXPECT_EQ(audio().PlayingMusic(), "");
  // The request is remembered without reaching the device, and PlayingMusic stays empty until the
  // switch goes on.
  EXPECT_TRUE(calls_.empty());
  audio().SetMusicOn(true);
  EXPECT_EQ(audio().PlayingMusic(), "Ukulele Song");
}

TEST_F(AudioServiceTest, PausedTheMusicHoldsAndWhatIsAskedMeanwhileStaysSilentUntilResumed) {
  audio().PlayMusic("Ukulele Song", true);
  audio().Pause();
  audio().Pause();  // twice away is still one pause
  audio().PlaySound("clickSound");
  audio().PlayVoice("typingSound");
  audio().SetMusicOn(false);
  audio().SetMusicOn(true);  // the music started again while away starts held
  EXPECT_TRUE(audio().IsPaused());
  EXPECT_EQ(audio().PlayingMusic(), "Ukulele Song");
  audio().Resume();
  audio().Resume();
  EXPECT_FALSE(audio().IsPaused());
  EXPECT_EQ(audio().TakePlayedSounds(), (std::vector<std::string>{"clickSound", "typingSound"}));
  // The two sounds asked for while paused are missing here although they were recorded. The second
  // "pause" holds the music that was restarted meanwhile; the doubled Pause and Resume calls leave
  // no trace.
  EXPECT_EQ(calls_, (std::vector<std::string>{"music Ukulele Song loop", "pause", "stop music",
                                              "music Ukulele Song loop", "pause", "resume"}));
}

TEST_F(AudioServiceTest, MissingFileIsLoggedOnceAndStillRecorded) {
  std::vector<std::string> lines;
  engine::Log::SetSink([&](engine::Log::Level, std::string_view line) { lines.emplace_back(line); });
  audio().PlaySound("noSuchSound");
  audio().PlaySound("noSuchSound");
  EXPECT_EQ(audio().TakePlayedSounds(), (std::vector<std::string>{"noSuchSound", "noSuchSound"}));
  // Two requests give one line. This has to be an ASSERT, because lines[0] below would be out of
  // range on an empty list.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("noSuchSound.ogg"), std::string::npos);
  EXPECT_TRUE(calls_.empty());
}

TEST_F(AudioServiceTest, WithoutBackendEverythingIsRecordedAndNothingBreaks) {
  // A null backend is allowed: the service keeps its records and has no device to tell.
  audio().UseBackend(nullptr);
  audio().PlayMusic("Ukulele Song", true);
  audio().PlaySound("clickSound");
  audio().StopVoice();
  EXPECT_EQ(audio().PlayingMusic(), "Ukulele Song");
  EXPECT_EQ(audio().TakePlayedSounds(), std::vector<std::string>{"clickSound"});
}

}  // namespace
