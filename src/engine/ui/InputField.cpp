/*
 * Routes typed, pasted and deleted text to one focused field shared by the whole process. Edits go
 * through SetText, which cuts to the limit, stores, shows and then notifies. Losing focus through
 * Unfocus raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/Node.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
InputField*& FocusedField() {
  static InputField* focused = nullptr;
  return focused;
}
}  // namespace

// Listeners and focus are not copied, and the node handles still name the source's nodes until
// RemapRefs runs.
InputField::InputField(const InputField& other)
    : ComponentOf<InputField>(other),
      PointerHandler(other),
      interactable(other.interactable),
      characterLimit(other.characterLimit),
      textComponent(other.textComponent),
      placeholder(other.placeholder),
      text_(other.text_) {}

InputField::~InputField() {
  // Without this the shared pointer would outlive the field.
  if (FocusedField() == this) FocusedField() = nullptr;
}

void InputField::SetText(std::string text, bool notify) {
  if (characterLimit > 0 && RichText::CodePointCount(text) > characterLimit)
    text = RichText::PlainPrefix(text, characterLimit);
  // Compared after the cut, so typing into a full field raises no event.
  const bool changed = text != text_;
  text_ = std::move(text);
  Show();
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::Show() {
  if (Node* n = textComponent.Get())
    if (auto* t = n->GetComponent<engine::Text>()) t->text = text_;
  if (Node* p = placeholder.Get()) p->SetActive(text_.empty());
}

bool InputField::IsFocused() const { return FocusedField() == this; }

void InputField::Focus() {
  if (FocusedField() == this) return;
  // The old field's onEndEdit runs before the new one takes focus.
  if (FocusedField()) FocusedField()->Unfocus();
  FocusedField() = this;
}

void InputField::Unfocus() {
  if (FocusedField() != this) return;
  // Cleared first, so listeners see the field unfocused and a nested Unfocus does nothing.
  FocusedField() = nullptr;
  onEndEdit.Invoke(text_);
}

InputField* InputField::Focused() {
  InputField* f = FocusedField();
  // A hidden field gets no input but keeps its focus for when it is active again.
  if (f && !f->GetNode().ActiveInHierarchy()) return nullptr;
  return f;
}

void InputField::TypeText(const std::string& utf8) {
  if (InputField* f = Focused(); f && f->interactable) f->SetText(f->text_ + utf8);
}

void InputField::Paste(const std::string& text) {
  std::string kept;
  for (char c : text)
    if (c >= 0x20 && c <= 0x7E) kept.push_back(c);
  const size_t first = kept.find_first_not_of(' ');
  if (first == std::string::npos) return;
  TypeText(kept.substr(first, kept.find_last_not_of(' ') - first + 1));
}

void InputField::Backspace() {
  InputField* f = Focused();
  if (!f || f->text_.empty()) return;
  // Counted in code points, so a multi-byte character is not split.
  const size_t count = RichText::CodePointCount(f->text_);
  f->SetText(RichText::PlainPrefix(f->text_, count - 1));
}

void InputField::Submit() {
  if (InputField* f = Focused()) f->Unfocus();
}

}  // namespace engine
