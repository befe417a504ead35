#pragma once
#include <string>

#include "engine/render/CanvasView.h"
#include "engine/geometry/Geometry.h"

namespace engine {

class Node;

// What a host drives, in one place: the UI root of the panel service that
// is drawn and hit-tested, the canvas fitted to the render target, and the
// input that goes to the UI.
class Stage {
 public:
  static Node& Root();
  // The render target's size in pixels changed (start, window resize).
  static void Resize(int widthPx, int heightPx);
  // Where the canvas lands on the render target.
  static CanvasView View();

  // Input in canvas units, passed to the UI's input dispatch.
  static void PointerDown(Vec2 canvas);
  static void PointerMove(Vec2 canvas);
  static void PointerUp(Vec2 canvas);
  // The pointer was lost (the window lost focus): no click, a drag ends.
  static void PointerCancel();
  // The back key; true when a panel handled it.
  static bool Back();
  // Text typed into the focused input field; false when none has focus.
  static bool TypeText(const std::string& utf8);

  // The game asks to end (the player confirmed quitting): the window's
  // loop and the script driver stop after the current frame.
  static void RequestQuit();
  static bool QuitRequested();
  // Forgets a request (a test's reset).
  static void ClearQuitRequest();
};

}  // namespace engine
