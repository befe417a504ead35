/*
 * Stores in each label the function that makes its text along with the last result, so a later
 * walk can remake labels nobody has overwritten.
 */
#include "engine/ui/Translation.h"

#include "engine/platform/Language.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace engine {

void SetTextSource(Text& text, std::function<std::string()> source) {
  text.source = std::move(source);
  // An empty source clears both strings.
  text.text = text.fromSource = text.source ? text.source() : std::string();
}

void SetTextSource(const Node* node, std::function<std::string()> source) {
  if (auto* text = node ? node->GetComponent<Text>() : nullptr) SetTextSource(*text, std::move(source));
}

void SetTranslatedText(Text& text, const std::string& msgid, const std::string& context) {
  // Captures copies, since the source runs again after the caller's arguments may be gone.
  SetTextSource(text, [msgid, context] { return Language::Translate(context, msgid); });
}

void SetTranslatedText(const Node* node, const std::string& msgid, const std::string& context) {
  if (auto* text = node ? node->GetComponent<Text>() : nullptr) SetTranslatedText(*text, msgid, context);
}

void Retranslate(Text& text) {
  // Made as "Start", then set to "3/5": the strings differ, so "3/5" stays.
  if (!text.source || text.text != text.fromSource) return;
  text.text = text.fromSource = text.source();
}

void RetranslateTree(Node& root) {
  if (auto* text = root.GetComponent<Text>()) Retranslate(*text);
  // Inactive children are visited too, so hidden panels reappear in the current language.
  for (auto& child : root.Children()) RetranslateTree(*child);
}

}  // namespace engine
