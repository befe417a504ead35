#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/framework/Event.h"

namespace engine {

// The language the game speaks. The texts of the game are written in its
// source language (Chinese) and are the message ids of the catalogues;
// another language is a catalogue assets/locale/CODE.mo, compiled from
// po/CODE.po by the build. A missing or broken catalogue is logged and its
// texts stay in the source language.
class Language {
 public:
  // The language of the texts as written (no catalogue).
  static constexpr const char* kSource = "zh";
  // The preference that keeps the player's choice.
  static constexpr const char* kPreferenceKey = "language";

  static const std::string& Current();
  // Switches to `code` (its catalogue read from the assets), tells
  // Changed() when it differs; false for a language the game does not ship.
  static bool Set(const std::string& code);
  // Set(), and the choice kept in the preferences for the next start.
  static bool Choose(const std::string& code);
  // The language at start: `forced` (the command line) when given, else
  // the player's kept choice, else the first of the system's preferred
  // locales the game speaks ("zh_CN", "en-GB", ...), kept from then on.
  static void Start(const std::optional<std::string>& forced, const std::vector<std::string>& systemLocales);

  // The source language and every catalogue in the assets, in that order.
  static std::vector<std::string> Available();
  // The language after `code` in Available(), the first after the last.
  static std::string After(const std::string& code);
  // Chinese for any "zh…" locale, English for everything else.
  static std::string ForLocales(const std::vector<std::string>& locales);

  // Sent after the language changed, with the new one.
  static Event<const std::string&>& Changed();
  // Counts the changes (texts made in an older language are stale).
  static uint64_t Generation();

  // The translation of a source text, or the text itself.
  static std::string Translate(std::string_view context, std::string_view msgid);
  static std::string TranslatePlural(std::string_view context, std::string_view singular, std::string_view plural,
                                     uint64_t n);
  // A whole number as the language writes it ("12,345" in English).
  static std::string Number(long long n);

  // Back to the source language, catalogues forgotten (tests).
  static void Reset();
};

// The translation of a player-visible text written in the source language
// (the extraction step finds these calls by name).
inline std::string Tr(std::string_view msgid) { return Language::Translate({}, msgid); }
// The same, for a source text that means different things in different places.
inline std::string TrC(std::string_view context, std::string_view msgid) { return Language::Translate(context, msgid); }
// A text with a count in it: `singular` for one, `plural` for others, as
// the language counts (the source language writes both the same).
inline std::string TrN(std::string_view singular, std::string_view plural, uint64_t n) {
  return Language::TranslatePlural({}, singular, plural, n);
}
// Marks a source text kept untranslated in a model or a table of the code,
// for the extraction step; the screen showing it translates it.
constexpr const char* N_(const char* msgid) { return msgid; }
// A translated text with its placeholders {0}, {1}, ... replaced.
std::string Fmt(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace engine
