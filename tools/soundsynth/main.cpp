// soundsynth OUTPUT_DIR: writes every game sound as OUTPUT_DIR/NAME.ogg
// (Ogg Vorbis, as the game ships them on every platform), each normalised to
// the same loudness (RMS), and prints the levels.
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "Mixer.h"
#include "OggFile.h"
#include "SoundRecipes.h"
#include "WavFile.h"

namespace {
// Short effects and the music sit at one RMS level so none jumps out.
constexpr float kTargetRmsDb = -20.0f;
// Vorbis quality: transparent enough for a phone speaker, and the 30 s of
// music stay a few hundred kilobytes.
constexpr float kQuality = 0.3f;
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: soundsynth OUTPUT_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The folder is the sounds' alone: files of an older build (the WAVs the
  // game once shipped) would be packaged with the new ones.
  std::set<std::string> written;
  for (const auto& recipe : soundsynth::SoundRecipes::All()) {
    std::vector<float> samples = recipe.render();
    soundsynth::Mixer::NormalizeRms(samples, kTargetRmsDb);
    const std::string path = (dir / (recipe.name + ".ogg")).string();
    if (!soundsynth::OggFile::Write(path, samples, kQuality)) {
      std::fprintf(stderr, "soundsynth: cannot write %s\n", path.c_str());
      return 1;
    }
    written.insert(recipe.name + ".ogg");
    std::printf("%-16s %6.2f s  RMS %6.2f dBFS\n", recipe.name.c_str(),
                double(samples.size()) / soundsynth::kSampleRate, double(soundsynth::Mixer::RmsDb(samples)));
  }
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (!written.count(entry.path().filename().string())) std::filesystem::remove_all(entry.path(), ec);
  return 0;
}
