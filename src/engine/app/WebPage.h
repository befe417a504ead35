#pragma once

namespace engine {

class Application;

// The game's side of the page around it in a browser (web/*.js): the page
// tells the game that it is hidden, shown or closing, types into the focused
// text field through a real HTML input, reports whether the saves reached
// IndexedDB and maps canvas points to the page for tests; the game tells
// the page where its focused field is. Does nothing outside a browser.
class WebPage {
 public:
  // Before the window opens.
  static void Install();
  // Whether the game draws with the browser's WebGL: there is one and it is
  // not rasterised on the CPU (true outside a browser). A software WebGL
  // copies the whole canvas each frame; SDL's software renderer shows only
  // what changed. The page can allow a software WebGL
  // (window.stowlarkAllowSoftwareWebGl, for tests of the WebGL path).
  static bool DrawsWithWebGl();
  // After each frame of the window's loop.
  static void AfterFrame(const Application& app);
};

}  // namespace engine
