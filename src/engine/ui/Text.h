#pragma once
#include <functional>
#include <string>

#include "engine/ui/Component.h"
#include "engine/geometry/Geometry.h"

namespace engine {

// Where text sits inside its rectangle.
enum class TextAlign {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// A UTF-8 label drawn inside the node's rectangle. With richText on, the
// tags <color=#RRGGBB>…</color> and <b>…</b> change colour and weight of
// their runs (RichText parses them for the renderer).
class Text : public ComponentOf<Text> {
 public:
  std::string_view TypeName() const override { return "Text"; }

  std::string text;
  int fontSize = 32;  // canvas units
  Color color = Color::Black();
  TextAlign alignment = TextAlign::MiddleCenter;
  // Wrap long lines at the rectangle's width (else they run past it).
  bool wrap = true;
  bool bold = false;
  bool richText = true;
  // Line height as a multiple of the font's own.
  float lineSpacing = 1.0f;
  // Best fit: a text too big for its rectangle is drawn at the largest size
  // from fontSize down to minFontSize (canvas units) at which it fits, wrap
  // included; below that it overflows. Off, it keeps fontSize and overflows.
  bool bestFit = true;
  int minFontSize = 20;
  // Texts do not take touches unless asked.
  bool raycastTarget = false;
  // Makes the text in the current language (a layout's text through the
  // catalogue, a screen's filled-in message). When the language changes,
  // a text still showing what its source made is made again; one that code
  // has set to something else since keeps it (see Translation.h).
  std::function<std::string()> source;
  std::string fromSource;

  float Alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace engine
