// The synthesised sounds: present, in the format the game ships (Ogg Vorbis
// on every platform), audible, of a sensible length and at one loudness.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "ContentFiles.h"
#include "SoundData.h"

namespace contenttest {
namespace {

// A sound's file name under audio, without the extension, and the length allowed for it in
// seconds, both ends included.
struct SoundCase {
  const char* name;
  double minSeconds, maxSeconds;
};

// Drives both the per-file checks and the loudness comparison, so a sound added here is covered by
// both.
const SoundCase kSounds[] = {
    {"clickSound", 0.02, 0.15},  {"itemSelect", 0.05, 0.3},  {"itemMove", 0.08, 0.4},
    {"GeneratorSound", 0.2, 0.8}, {"doneSound1", 0.3, 1.0},  {"doneSound2", 0.3, 1.0},
    {"doneSound3", 0.3, 1.0},     {"goodSound", 0.4, 1.5},   {"coolSound", 0.4, 1.5},
    {"greatSound", 0.4, 1.5},     {"winSound", 1.0, 3.0},    {"MeowSound", 0.3, 1.2},
    {"coinSound", 0.15, 0.6},     {"typingSound", 0.01, 0.1}, {"Ukulele Song", 28.0, 32.0},
    {"generatorFullSound", 0.1, 0.4},
};

SoundData Load(const std::string& name) { return SoundData::Load(Asset("audio/" + name + ".ogg")); }

class SoundFile : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundFile, IsMonoVorbisAudibleAndOfItsLength) {
  const SoundCase& c = GetParam();
  const SoundData wav = Load(c.name);
  ASSERT_TRUE(wav.valid) << c.name << ".ogg is missing or not Ogg Vorbis";
  EXPECT_EQ(wav.channels, 1);
  EXPECT_EQ(wav.sampleRate, 44100);
  EXPECT_GE(wav.Seconds(), c.minSeconds);
  EXPECT_LE(wav.Seconds(), c.maxSeconds);
  EXPECT_GT(wav.RmsDb(), -30.0) << "too quiet";
  float peak = 0.0f;
  for (float s : wav.samples) peak = std::max(peak, std::fabs(s));
  EXPECT_LT(peak, 0.999f) << "clipped";
}

INSTANTIATE_TEST_SUITE_P(Sounds, SoundFile, ::testing::ValuesIn(kSounds),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in test names,
                           // so "Ukulele Song" runs as Ukulele_Song.
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), ' ', '_');
                           return name;
                         });

TEST(SoundLevels, AllSoundsWithinThreeDecibels) {
  double lowest = 0.0, highest = -200.0;
  for (const SoundCase& c : kSounds) {
    const SoundData wav = Load(c.name);
    ASSERT_TRUE(wav.valid) << c.name;
    lowest = std::min(lowest, wav.RmsDb());
    highest = std::max(highest, wav.RmsDb());
  }
  EXPECT_LE(highest - lowest, 3.0) << "RMS from " << lowest << " to " << highest << " dBFS";
}

// One asset set: the audio folder holds Ogg Vorbis streams only, one per sound.
TEST(SoundFiles, AreOggVorbisOnly) {
  size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Asset("audio"))) {
    ++count;
    EXPECT_EQ(entry.path().extension(), ".ogg") << entry.path();
    EXPECT_EQ(ReadText(entry.path()).substr(0, 4), "OggS") << entry.path();
  }
  EXPECT_EQ(count, std::size(kSounds));
}

// The music loops: the last sample leads into the first without a jump, and
// both ends carry sound (notes ringing over the seam), not silence.
TEST(SoundLevels, MusicLoopHasNoSeam) {
  const SoundData wav = Load("Ukulele Song");
  ASSERT_TRUE(wav.valid);
  ASSERT_GT(wav.samples.size(), 1000u);
  EXPECT_LT(std::fabs(wav.samples.front() - wav.samples.back()), 0.05f);
  auto energy = [&](size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i) sum += double(wav.samples[i]) * wav.samples[i];
    return std::sqrt(sum / double(count));
  };
  const size_t tenth = 4410;
  EXPECT_GT(energy(0, tenth), 0.01);
  EXPECT_GT(energy(wav.samples.size() - tenth, tenth), 0.01);
}

}  // namespace
}  // namespace contenttest
