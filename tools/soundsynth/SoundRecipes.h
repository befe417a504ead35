#pragma once
#include <functional>
#include <string>
#include <vector>

namespace soundsynth {

// Every sound the game plays, by its sound name (the file is NAME.wav).
struct SoundRecipe {
  std::string name;
  std::function<std::vector<float>()> render;
};

class SoundRecipes {
 public:
  static const std::vector<SoundRecipe>& All();
  // Frequency of a MIDI note number (69 = A4 = 440 Hz).
  static float Note(int midi);
};

}  // namespace soundsynth
