#pragma once
#include <string>

#include "engine/ui/ActionEvent.h"
#include "engine/ui/Component.h"
#include "engine/ui/NodeRef.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

// A one-line text entry. A click focuses it (one field at a time); typed
// text arrives through InputField::TypeText, which the application calls
// with the platform's text input. The value shows in `textComponent`
// (a Text node); `placeholder` is shown while the value is empty.
class InputField : public ComponentOf<InputField>, public PointerHandler {
 public:
  InputField() = default;
  InputField(const InputField& other);
  ~InputField() override;

  std::string_view TypeName() const override { return "InputField"; }

  bool interactable = true;
  size_t characterLimit = 0;  // code points; 0 = no limit
  NodeRef textComponent;
  NodeRef placeholder;
  ActionEvent<const std::string&> onValueChanged;
  ActionEvent<const std::string&> onEndEdit;  // on losing focus

  const std::string& Text() const { return text_; }
  void SetText(std::string text, bool notify = true);
  bool IsFocused() const;
  void Focus();
  void Unfocus();

  // The focused field, or null.
  static InputField* Focused();
  // Appends UTF-8 text to the focused field (cut at its limit).
  static void TypeText(const std::string& utf8);
  // Appends pasted text to the focused field: only printable ASCII, without
  // the spaces around it (what a copied code carries along).
  static void Paste(const std::string& text);
  // Removes the last code point of the focused field.
  static void Backspace();
  // Ends editing of the focused field.
  static void Submit();

  void RemapRefs(const RefMap& map) override {
    textComponent = map(textComponent);
    placeholder = map(placeholder);
  }
  bool TakesClicks() const override { return true; }
  void OnPointerClick(const PointerEvent&) override {
    if (interactable && enabled) Focus();
  }

 private:
  void Show();
  std::string text_;
};

}  // namespace engine
