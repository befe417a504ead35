/*
 * Builds the game's sounds as sample vectors from plucked notes, chimes, noise bursts and a voiced
 * tone. Layered recipes start from an empty Mixer that grows, so the last layer to finish sets the
 * length. All pairs names with render functions, and nothing is synthesised until a caller invokes
 * one. Fixed seeds make the noise here repeatable.
 */
#include "SoundRecipes.h"

#include <cmath>

#include "Mixer.h"
#include "Pluck.h"
#include "Tone.h"
#include "UkuleleSong.h"

namespace soundsynth {
namespace {

std::vector<float> PluckNote(int midi, float seconds, float decay, float brightness, uint32_t seed) {
  return Pluck::Render({SoundRecipes::Note(midi), seconds, decay, brightness, seed});
}

// Notes plucked one after another, each ringing on.
std::vector<float> Arpeggio(const std::vector<int>& notes, double step, float ring, uint32_t seed) {
  Mixer mix(0.0, Mixer::Ends::Grow);
  // Each note gets its own seed and so its own burst. Notes overlap when ring exceeds step: four
  // notes of 0.45 s, 0.06 s apart, last 0.63 s.
  for (size_t i = 0; i < notes.size(); ++i)
    mix.Add(PluckNote(notes[i], ring, 0.997f, 0.6f, seed + uint32_t(i)), step * double(i), 1.0f);
  return mix.Samples();
}

std::vector<float> Click() {
  Mixer mix(0.0, Mixer::Ends::Grow);
  mix.Add(Tone::Chime(1400.0f, 1100.0f, 0.05f, 0.002f, 0.1f), 0.0);
  mix.Add(Tone::Rustle(0.02f, 5000.0f, 2000.0f, 11), 0.0, 0.5f);
  return mix.Samples();
}

std::vector<float> ItemSelect() { return Tone::Chime(660.0f, 990.0f, 0.12f, 0.005f, 0.25f); }

std::vector<float> ItemMove() {
  Mixer mix(0.0, Mixer::Ends::Grow);
  mix.Add(Tone::Rustle(0.16f, 900.0f, 2600.0f, 21), 0.0);
  mix.Add(Tone::Chime(523.0f, 392.0f, 0.14f, 0.01f, 0.2f), 0.02, 0.5f);
  return mix.Samples();
}

std::vector<float> Generator() {
  Mixer mix(0.0, Mixer::Ends::Grow);
  mix.Add(Tone::Rustle(0.30f, 600.0f, 1800.0f, 31), 0.0, 1.2f);
  const int notes[] = {67, 72, 76};
  // The notes start at 0, 0.06 and 0.12 s, over the 0.30 s rustle; the last one ends at 0.47 s and
  // sets the length.
  for (int i = 0; i < 3; ++i) mix.Add(PluckNote(notes[i], 0.35f, 0.995f, 0.5f, 40 + i), 0.06 * i, 0.6f);
  return mix.Samples();
}

// A dull knock and a falling note: the generator has no room.
std::vector<float> GeneratorFull() {
  Mixer mix(0.0, Mixer::Ends::Grow);
  mix.Add(Tone::Rustle(0.08f, 300.0f, 900.0f, 35), 0.0, 1.2f);
  mix.Add(Tone::Chime(330.0f, 220.0f, 0.18f, 0.005f, 0.1f), 0.01, 0.8f);
  return mix.Samples();
}

std::vector<float> Done(int step) {
  // Each combo step lifts the same little run by two semitones.
  const int base = 72 + 2 * step;
  // Arpeggio uses one seed per note from here on, so steps 0 to 2 take 50-53, 57-60 and 64-67
  // without sharing a burst.
  return Arpeggio({base, base + 4, base + 7, base + 12}, 0.06, 0.45f, 50 + uint32_t(step) * 7);
}

std::vector<float> Praise(int notes) {
  std::vector<int> run;
  const int scale[] = {72, 76, 79, 84, 88, 91};
  // The scale has six entries and run.back() is read below, so notes must be 1 to 6.
  for (int i = 0; i < notes; ++i) run.push_back(scale[i]);
  Mixer mix(0.0, Mixer::Ends::Grow);
  mix.Add(Arpeggio(run, 0.08, 0.6f, 70 + uint32_t(notes)), 0.0);
  const float top = SoundRecipes::Note(run.back() + 12);
  // Enters together with the run's last note, an octave above it: for three notes, MIDI 91 at 0.16
  // s.
  mix.Add(Tone::Chime(top, top, 0.5f, 0.01f, 0.2f), 0.08 * (notes - 1), 0.25f);
  return mix.Samples();
}

std::vector<float> Win() {
  Mixer mix(0.0, Mixer::Ends::Grow);
  mix.Add(Arpeggio({67, 72, 76, 79, 84}, 0.11, 0.9f, 90), 0.0);
  // The chord enters 0.18 s after the run's last note starts (0.44 s), while that note rings on
  // until 1.34 s.
  for (int n : {72, 76, 79, 84}) mix.Add(PluckNote(n, 1.2f, 0.998f, 0.55f, 100 + uint32_t(n)), 0.62, 0.7f);
  return mix.Samples();
}

std::vector<float> Meow() { return Tone::Voice({520.0f, 700.0f, 760.0f, 640.0f, 460.0f}, 0.62f, 1500.0f); }

std::vector<float> Coin() {
  Mixer mix(0.0, Mixer::Ends::Grow);
  mix.Add(Tone::Chime(988.0f, 988.0f, 0.09f, 0.002f, 0.35f), 0.0);
  mix.Add(Tone::Chime(1319.0f, 1319.0f, 0.32f, 0.002f, 0.35f), 0.07);
  return mix.Samples();
}

std::vector<float> Typing() {
  Mixer mix(0.0, Mixer::Ends::Grow);
  mix.Add(Tone::Rustle(0.025f, 3000.0f, 1500.0f, 120), 0.0);
  mix.Add(Tone::Chime(1800.0f, 1500.0f, 0.03f, 0.001f, 0.0f), 0.0, 0.3f);
  return mix.Samples();
}

}  // namespace

// Twelve semitones double the frequency: note 81 gives 880 Hz.
float SoundRecipes::Note(int midi) { return 440.0f * std::pow(2.0f, float(midi - 69) / 12.0f); }

const std::vector<SoundRecipe>& SoundRecipes::All() {
  // Built once, on the first call, so the returned reference stays valid for later callers.
  static const std::vector<SoundRecipe> recipes = {
      {"clickSound", Click},
      {"itemSelect", ItemSelect},
      {"itemMove", ItemMove},
      {"GeneratorSound", Generator},
      {"generatorFullSound", GeneratorFull},
      {"doneSound1", [] { return Done(0); }},
      {"doneSound2", [] { return Done(1); }},
      {"doneSound3", [] { return Done(2); }},
      {"goodSound", [] { return Praise(3); }},
      {"coolSound", [] { return Praise(4); }},
      {"greatSound", [] { return Praise(5); }},
      {"winSound", Win},
      {"MeowSound", Meow},
      {"coinSound", Coin},
      {"typingSound", Typing},
      {"Ukulele Song", UkuleleSong::Render},
  };
  return recipes;
}

}  // namespace soundsynth
