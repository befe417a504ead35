#pragma once
// Texts that follow the language: set once through their source, they are
// made again when the player switches the language (PanelService walks the
// UI tree), so a screen need not fill itself in again.
#include <functional>
#include <string>

namespace engine {

class Node;
class Text;

// Sets the text of `node` (a null node or one without a Text is skipped) to
// what `source` makes now and after every language change.
void SetTextSource(const Node* node, std::function<std::string()> source);
void SetTextSource(Text& text, std::function<std::string()> source);
// The same for a source text of the catalogue (a table's text, a literal):
// its translation.
void SetTranslatedText(const Node* node, const std::string& msgid, const std::string& context = {});
void SetTranslatedText(Text& text, const std::string& msgid, const std::string& context = {});
// Makes again, in the current language, every text under `root` that still
// shows what its source made.
void RetranslateTree(Node& root);
// One text (see RetranslateTree).
void Retranslate(Text& text);

}  // namespace engine
