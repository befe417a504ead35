/*
 * Keeps one language for the whole process and turns source texts into that language. A start-up
 * or player choice ends in Set(), which checks the code, reads and parses its catalogue, swaps the
 * shared State and then tells the listeners. The lookups read that same State and hand back the
 * source text when the catalogue has no answer. Choose() adds the step of keeping the choice in
 * the preferences.
 */
#include "engine/platform/Language.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageCatalogue.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"

namespace engine {

namespace {

struct State {
  std::string current = Language::kSource;
  std::optional<MessageCatalogue> catalogue;  // none for the source language or a broken file
  Event<const std::string&> changed;
  uint64_t generation = 0;
};

State& S() {
  static State s;
  return s;
}

std::filesystem::path CatalogueFile(const std::string& code) { return Paths::AssetsDir() / "locale" / (code + ".mo"); }

// Limits what can become a file name: "pt_br" passes, while "../x" and "pt_BR" do not, as dots,
// slashes and capitals are refused.
bool ValidCode(const std::string& code) {
  return !code.empty() && code.size() <= 16 &&
         std::all_of(code.begin(), code.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; });
}

}  // namespace

const std::string& Language::Current() { return S().current; }

std::vector<std::string> Language::Available() {
  std::vector<std::string> out = {kSource};
  // With an error code, a missing locale folder gives an empty walk instead of an exception, and
  // the source language alone is returned.
  std::error_code ec;
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(Paths::AssetsDir() / "locale", ec))
    if (entry.path().extension() == ".mo" && ValidCode(entry.path().stem().string()))
      found.push_back(entry.path().stem().string());
  // A directory walk has no fixed order; sorting keeps the cycle made by After() the same on each
  // call.
  std::sort(found.begin(), found.end());
  for (auto& code : found)
    if (code != kSource) out.push_back(code);
  return out;
}

bool Language::Set(const std::string& code) {
  State& s = S();
  // Choosing the current language again neither re-reads its catalogue nor sends Changed().
  if (code == s.current) return true;
  if (code != kSource && !(ValidCode(code) && FileSystem::IsRegularFile(CatalogueFile(code)))) {
    Log::Warning("language: no catalogue for \"" + code + "\"");
    return false;
  }
  // Parsed into a local first, so State still holds the old language while the file is read. A
  // file that exists but does not parse still switches: Current() gives the new code, and lookups
  // return source texts.
  std::optional<MessageCatalogue> catalogue;
  if (code != kSource) {
    std::string why = "it cannot be read";
    if (auto bytes = FileSystem::ReadFile(CatalogueFile(code))) catalogue = MessageCatalogue::Parse(*bytes, &why);
    if (!catalogue) Log::Error("language: the catalogue " + CatalogueFile(code).string() + " is broken (" + why +
                               "); its texts stay as written");
  }
  s.current = code;
  s.catalogue = std::move(catalogue);
  // Raised before the event goes out, so a listener already sees the new language, catalogue and
  // generation.
  ++s.generation;
  s.changed.Send(s.current);
  return true;
}

bool Language::Choose(const std::string& code) {
  if (!Set(code)) return false;
  Preferences::SetString(kPreferenceKey, code);
  Preferences::Save();
  return true;
}

void Language::Start(const std::optional<std::string>& forced, const std::vector<std::string>& systemLocales) {
  // A forced language goes through Set(), not Choose(), so the player's kept choice is not
  // overwritten. A forced code that is refused leaves the current language, without trying the
  // kept one.
  if (forced) {
    Set(*forced);
    return;
  }
  const std::string kept = Preferences::GetString(kPreferenceKey, "");
  // A kept code whose catalogue is gone fails here, and the system's locales decide instead.
  if (!kept.empty() && Set(kept)) return;
  Choose(ForLocales(systemLocales));
}

std::string Language::After(const std::string& code) {
  const std::vector<std::string> all = Available();
  const auto it = std::find(all.begin(), all.end(), code);
  // With {"zh", "en"}, "zh" gives "en", and both "en" and an unknown code give "zh". front() is
  // valid because Available() starts with the source language.
  return it == all.end() || it + 1 == all.end() ? all.front() : *(it + 1);
}

std::string Language::ForLocales(const std::vector<std::string>& locales) {
  for (const std::string& locale : locales) {
    if (locale.empty()) continue;
    // The first non-empty locale decides alone: {"fr_FR", "zh_CN"} gives "en". The third character
    // must be a separator, so "zh-Hant" is Chinese but "zha" is not.
    const bool chinese = locale.size() >= 2 && (locale[0] == 'z' || locale[0] == 'Z') && (locale[1] == 'h' || locale[1] == 'H') &&
                         (locale.size() == 2 || locale[2] == '_' || locale[2] == '-' || locale[2] == '.');
    return chinese ? "zh" : "en";
  }
  return "en";
}

Event<const std::string&>& Language::Changed() { return S().changed; }

uint64_t Language::Generation() { return S().generation; }

// Returns a copy, because Find() gives a view into a catalogue that the next Set() replaces.
std::string Language::Translate(std::string_view context, std::string_view msgid) {
  const State& s = S();
  if (s.catalogue)
    if (auto found = s.catalogue->Find(context, msgid)) return std::string(*found);
  return std::string(msgid);
}

std::string Language::TranslatePlural(std::string_view context, std::string_view singular, std::string_view plural,
                                      uint64_t n) {
  const State& s = S();
  if (s.catalogue)
    if (auto found = s.catalogue->FindPlural(context, singular, n)) return std::string(*found);
  return std::string(n == 1 ? singular : plural);
}

std::string Language::Number(long long n) {
  // Adding 1 before negating keeps the lowest long long from overflowing: -5 becomes 4, then 5 as
  // unsigned.
  std::string digits = std::to_string(n < 0 ? -(n + 1) + 1ULL : static_cast<unsigned long long>(n));
  if (S().current != kSource)
    for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(size_t(at), ",");
  return n < 0 ? "-" + digits : digits;
}

// Sends no Changed() and leaves the preferences alone; only the generation shows the change.
void Language::Reset() {
  State& s = S();
  s.current = kSource;
  s.catalogue.reset();
  ++s.generation;
}

std::string Fmt(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    // Takes one digit only, so "{10}" stays as written, as does an index without an argument.
    // Inserted arguments are not scanned again: a "{1}" inside args[0] is kept literally.
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '0' && pattern[i + 1] <= '9' &&
        pattern[i + 2] == '}') {
      const size_t index = size_t(pattern[i + 1] - '0');
      if (index < args.size()) {
        out += args[index];
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace engine
