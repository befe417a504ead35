#include "engine/app/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/app/AppLifecycle.h"
#include "engine/app/Application.h"
#include "engine/app/Stage.h"
#include "engine/app/WindowRenderer.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Node.h"

namespace engine {
namespace {

// The page handles its visibility itself (web/lifecycle.js), in the event,
// not at the next frame: a hidden page gets no frames. SDL's copy of it
// would send the game away a second time on its return.
int DropPageVisibility(void*, SDL_Event* e) {
  return !(e->type == SDL_WINDOWEVENT &&
           (e->window.event == SDL_WINDOWEVENT_HIDDEN || e->window.event == SDL_WINDOWEVENT_SHOWN));
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (const unsigned char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c < 0x20) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04x", c);
      out += code;
    } else {
      out += char(c);
    }
  }
  return out + "\"";
}

// The field the page's input stands over, and where it was last told to.
const InputField* shownField = nullptr;
float shown[4] = {0, 0, 0, 0};

// Makes the focused field's text `text` the way a keyboard would: typed
// on, deleted back, or replaced (the field cuts it at its limit).
void ReplaceText(InputField& field, const std::string& text) {
  const std::string& now = field.Text();
  if (text.size() >= now.size() && text.compare(0, now.size(), now) == 0) {
    if (text.size() > now.size()) InputField::TypeText(text.substr(now.size()));
    return;
  }
  if (now.compare(0, text.size(), text) == 0) {
    while (field.Text().size() > text.size()) {
      const size_t before = field.Text().size();
      InputField::Backspace();
      if (field.Text().size() == before) break;
    }
    if (field.Text() == text) return;
  }
  field.SetText("");
  InputField::TypeText(text);
}

}  // namespace

void WebPage::Install() {
  SDL_SetEventFilter(DropPageVisibility, nullptr);
  // Keys of the canvas only: those typed into the page's text input reach
  // the game through it, not twice.
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
}

bool WebPage::DrawsWithWebGl() {
  // Asked once: each probe makes contexts, and the answer holds for the page.
  static const bool draws = [] {
    // 0: no WebGL; 2: one, whose renderer `name` gets; 3: one, and the page
    // allows a software one.
    char name[256] = {};
    const int kind = EM_ASM_INT({
      const probe = (options) => {
        try {
          const gl = document.createElement('canvas').getContext('webgl', options);
          if (!gl) return null;
          const info = gl.getExtension('WEBGL_debug_renderer_info');
          const renderer = String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || '');
          // A probe only: its context goes at once, not at the next collection.
          const lose = gl.getExtension('WEBGL_lose_context');
          if (lose) lose.loseContext();
          return renderer;
        } catch (e) {
          return null;
        }
      };
      const renderer = probe({});
      if (renderer === null) return 0;
      stringToUTF8(renderer, $0, $1);
      return window.stowlarkAllowSoftwareWebGl ? 3 : 2;
    }, name, int(sizeof name));
    // A renderer that does not name itself as software may still be one.
    const bool software = kind == 2 && (IsSoftwareGl(name) || EM_ASM_INT({
      try {
        const gl = document.createElement('canvas').getContext('webgl', {failIfMajorPerformanceCaveat: true});
        if (!gl) return 1;
        const lose = gl.getExtension('WEBGL_lose_context');
        if (lose) lose.loseContext();
        return 0;
      } catch (e) {
        return 1;
      }
    }) != 0);
    Log::Info(std::string("WebGL: ") + (kind == 0 ? "none" : software ? "drawn in software" : "used") +
              (name[0] ? std::string(" (") + name + ")" : std::string()));
    return kind >= 2 && !software;
  }();
  return draws;
}

void WebPage::AfterFrame(const Application& app) {
  static bool toldFirstFrame = false;
  if (!toldFirstFrame && app.PresentedFrames() > 0) {
    toldFirstFrame = true;
    EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
  }
  const InputField* field = InputField::Focused();
  float rect[4] = {0, 0, 0, 0};
  if (field && field->HasNode()) {
    const Rect r = field->GetNode().WorldRect();
    // Canvas units (y up) to window points, which are the page's CSS pixels.
    const Vec2 a = app.ToWindow({r.x, r.y + r.h}), b = app.ToWindow({r.x + r.w, r.y});
    rect[0] = std::min(a.x, b.x);
    rect[1] = std::min(a.y, b.y);
    rect[2] = std::abs(b.x - a.x);
    rect[3] = std::abs(b.y - a.y);
  }
  if (field == shownField && std::equal(rect, rect + 4, shown)) return;
  shownField = field;
  std::copy(rect, rect + 4, shown);
  const std::string text = field ? field->Text() : std::string();
  EM_ASM({ if (Module.stowlarkTextField) Module.stowlarkTextField($0, $1, $2, $3, $4, UTF8ToString($5)); },
         field ? 1 : 0, rect[0], rect[1], rect[2], rect[3], text.c_str());
}

}  // namespace engine

extern "C" {

// The page was hidden (0) or shown again (1): the clock stops, audio holds
// and the saves are written, as for a phone app sent to the background.
EMSCRIPTEN_KEEPALIVE void stowlark_page_visible(int visible) {
  if (visible) {
    engine::AppLifecycle::EnterForeground();
  } else {
    engine::AppLifecycle::EnterBackground();
  }
}

// The page is going away (pagehide): pending saves are written.
EMSCRIPTEN_KEEPALIVE void stowlark_page_closing() { engine::AppLifecycle::Terminate(); }

// A write to IndexedDB finished (1), failed (0) or failed for want of room
// (-1): the game's save-failure path hears of it as of a failed write to a
// disk.
EMSCRIPTEN_KEEPALIVE void stowlark_save_outcome(int outcome) {
  engine::FileSystem::ReportWriteOutcome(outcome > 0, outcome < 0 ? ENOSPC : EIO,
                                         "cannot save to the browser's storage");
}

// The page's text input: 0 the input's text is now TEXT, 1 TEXT was pasted,
// 2 Enter. Returns {"focused": bool, "text": the field's text}.
EMSCRIPTEN_KEEPALIVE const char* stowlark_text(int op, const char* text) {
  static std::string reply;
  engine::InputField* field = engine::InputField::Focused();
  const std::string in = text ? text : "";
  if (field && op == 0) engine::ReplaceText(*field, in);
  if (field && op == 1) engine::InputField::Paste(in);
  if (field && op == 2) engine::InputField::Submit();
  field = engine::InputField::Focused();
  reply = std::string("{\"focused\":") + (field ? "true" : "false") +
          ",\"text\":" + engine::JsonString(field ? field->Text() : std::string()) + "}";
  return reply.c_str();
}

// Where canvas point (x, y) is on the render target, in its pixels, as
// "[px, py]" (tests tap through the game's own view).
EMSCRIPTEN_KEEPALIVE const char* stowlark_canvas_to_pixels(float x, float y) {
  static char reply[64];
  const engine::Vec2 p = engine::Stage::View().ToPixels({x, y});
  std::snprintf(reply, sizeof reply, "[%.3f,%.3f]", double(p.x), double(p.y));
  return reply;
}
}

#else

namespace engine {
void WebPage::Install() {}
bool WebPage::DrawsWithWebGl() { return true; }
void WebPage::AfterFrame(const Application&) {}
}  // namespace engine

#endif
