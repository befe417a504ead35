/*
 * Builds the loop by mixing individually plucked notes into one buffer whose ends wrap. Each bar
 * takes its chord from a table and lays down the strum, then two bass notes; the melody goes over
 * the finished backing in a second pass. Positions are worked out in beats and turned into seconds
 * just before mixing. One seed counter runs through all three parts, so adding, removing or
 * reordering plucks changes the seed of every later one.
 */
#include "UkuleleSong.h"

#include <array>

#include "Mixer.h"
#include "Pluck.h"
#include "SoundRecipes.h"

namespace soundsynth {
namespace {

struct Chord {
  std::array<int, 4> strings;  // re-entrant tuning, G string first
  int bass;
};

// C, G, Am, F as played on a ukulele.
const Chord kChords[] = {{{67, 60, 64, 72}, 48}, {{67, 62, 67, 71}, 43}, {{69, 60, 64, 69}, 45}, {{69, 60, 65, 69}, 41}};

struct Note {
  double beat;
  int midi;
};

// Three four-bar phrases; the last leads back into the first.
const Note kMelody[] = {
    {0, 76}, {1, 79}, {2, 76}, {3, 74}, {4, 74}, {6, 71}, {7, 74},
    {8, 72}, {9, 76}, {10, 81}, {12, 79}, {13, 77}, {14, 76}, {15, 74},
    {16, 76}, {17, 79}, {18, 84}, {20, 83}, {21, 81}, {22, 79},
    {24, 81}, {25, 79}, {26, 76}, {27, 72}, {28, 74}, {30, 72}, {31, 74},
    {32, 79}, {32.5, 81}, {33, 79}, {34, 76}, {36, 74}, {37, 79}, {38, 83},
    {40, 84}, {41, 83}, {42, 81}, {43, 76}, {44, 77}, {45, 81}, {46, 79}, {47, 74},
};

// Island strum in eighths: down, down-up, up-down-up.
struct Stroke {
  // Counted from the start of the bar, 0 to 7. An eighth lasts 0.3125 s, so eighth 3 falls 0.9375
  // s into the bar.
  int eighth;
  bool down;
  float gain;
};
const Stroke kStrum[] = {{0, true, 0.9f}, {2, true, 0.75f}, {3, false, 0.5f},
                         {5, false, 0.5f}, {6, true, 0.75f}, {7, false, 0.5f}};

}  // namespace

std::vector<float> UkuleleSong::Render() {
  const double beat = 60.0 / kBeatsPerMinute;
  Mixer mix(Seconds(), Mixer::Ends::Wrap);
  uint32_t seed = 1000;
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[bar % 4];
    const double barStart = bar * 4 * beat;
    for (const Stroke& stroke : kStrum) {
      const double at = barStart + stroke.eighth * beat / 2;
      for (int s = 0; s < 4; ++s) {
        // An upstroke visits the strings in reverse. The step s still sets the delay, so either
        // way the fourth string sounds 36 ms after the first.
        const int string = stroke.down ? s : 3 - s;
        const float f = SoundRecipes::Note(chord.strings[size_t(string)]);
        mix.Add(Pluck::Render({f, 1.1f, 0.994f, 0.35f, seed++}), at + 0.012 * s, 0.16f * stroke.gain);
      }
    }
    for (int half = 0; half < 2; ++half) {
      const float f = SoundRecipes::Note(chord.bass);
      mix.Add(Pluck::Render({f, 1.6f, 0.996f, 0.2f, seed++}), barStart + half * 2 * beat, 0.22f);
    }
  }
  // Note beats count from the start of the song, not the bar. The backing has used 26 seeds per
  // bar, 312 in all, so the first melody note gets 1312.
  for (const Note& note : kMelody) {
    const float f = SoundRecipes::Note(note.midi);
    mix.Add(Pluck::Render({f, 1.4f, 0.997f, 0.7f, seed++}), note.beat * beat, 0.3f);
  }
  return mix.Samples();
}

}  // namespace soundsynth
