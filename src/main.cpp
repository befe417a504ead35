// Parses the command line and runs the game in a window or headless.
#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "core/IStorage.h"
#include "core/StorageSystem.h"
#include "core/Stowlark.h"
#include "core/TableChecks.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessHost.h"
#include "engine/app/Scenes.h"
#include "engine/app/SystemLocales.h"
#include "engine/app/WebPage.h"
#include "engine/app/ScriptDriver.h"
#include "engine/app/WindowScriptHost.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/MixerBackend.h"
#include "engine/platform/Language.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "shell/GameScenes.h"
#include "app/GameLayers.h"
#include "shell/SaveFailureTip.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/panels/PanelService.h"
#endif

namespace {

struct Options {
  bool headless = false;
  std::optional<std::string> script;
  int width = 720;
  int height = 1560;
  bool sized = false;  // --size given (a window keeps its own size otherwise)
  std::optional<std::string> language;  // --lang: this run only, the kept choice stays
};

int Usage(const std::string& why) {
  std::fprintf(stderr,
               "stowlark: %s\n"
               "usage: stowlark [--data-dir DIR] [--seed N] [--headless] [--script FILE|-] [--size W H] [--lang zh|en]\n",
               why.c_str());
  return 1;
}

// A seed is a decimal number of 0 .. 2^64-1: no sign, no spaces, no empty text.
bool ParseSeed(const char* text, unsigned long long& out) {
  const std::string_view s(text);
  if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

// Whether a window can be shown. Without a display SDL falls back to
// drivers that show nothing (offscreen, dummy): the game would run unseen.
bool HasDisplay(std::string& why) {
#ifdef __EMSCRIPTEN__
  (void)why;
  return true;
#else
  const char* forced = std::getenv("SDL_VIDEODRIVER");
  const std::string driver = forced ? forced : "";
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    why = "the video driver \"" + driver + "\" shows nothing";
    return false;
  }
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (driver.empty() && (!x11 || !*x11) && (!wayland || !*wayland)) {
    why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  return true;
#endif
}

bool ParseSize(const char* text, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || v < 16 || v > 8192) return false;
  out = int(v);
  return true;
}

// Checks the packaged tables' ranges as a whole, then builds the systems
// (before anything is set up from a bad row, say a board of 100,000 boxes).
void BuildArchitecture() {
  stowlark::StorageSystem storage;
  stowlark::CheckPackagedTables(storage);
  stowlark::Stowlark::Interface();
}

// Runs frames until the launch has loaded the scene "Game" (its title
// screen open), then builds the architecture, so that a missing or broken
// table ends start-up at once with a clear message rather than at the first
// tap.
template <typename StepFn>
void BringUp(StepFn step) {
  engine::Scenes::Load("Launch");
  for (int i = 0; i < 600 && engine::Scenes::Current() != "Game"; ++i) step();
  BuildArchitecture();
}

int RunScript(engine::ScriptHost& host, const std::string& script) {
  engine::ScriptDriver driver(host, std::cout, std::cerr);
  if (script == "-") return driver.RunInteractive(std::cin);
  std::ifstream in(script);
  if (!in) {
    std::fprintf(stderr, "stowlark: cannot read the script %s\n", script.c_str());
    return 1;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(script, ec) && !std::filesystem::is_fifo(script, ec)) {
    std::fprintf(stderr, "stowlark: cannot read the script %s: it is not a file\n", script.c_str());
    return 1;
  }
  return driver.RunScript(in);
}

int RunHeadless(const Options& o) {
  engine::HeadlessHost host(o.width, o.height);
  BringUp([&] { host.Step(); });
  host.Render();  // the first frame of the title screen, as a window would present it
  return RunScript(host, *o.script);
}

// The script in the real window, in fixed frames as headless.
int RunWindowScript(const Options& o) {
  std::string why;
  if (!HasDisplay(why)) {
    std::fprintf(stderr, "stowlark: no display to open a window on (%s); use --headless --script FILE\n", why.c_str());
    return 1;
  }
  engine::Application::Options window;
  if (o.sized) window.width = o.width, window.height = o.height;
  engine::Application app(window);
  engine::AudioService::Instance().UseBackend(engine::MixerBackend::Open());
  engine::WindowScriptHost host(app);
  BringUp([&] { host.Step(); });
  const int status = RunScript(host, *o.script);
  engine::AudioService::Instance().Reset();
  return status;
}

// The architecture is built (the title screen is up).
bool gameBuilt = false;

int RunWindow() {
  std::string why;
  if (!HasDisplay(why)) {
    std::fprintf(stderr, "stowlark: no display to open a window on (%s); use --headless --script FILE\n", why.c_str());
    return 1;
  }
  engine::WebPage::Install();
  engine::Application app({});
  engine::Scenes::Load("Launch");
  bool audioOpen = false;
  app.Run([&] {
    engine::WebPage::AfterFrame(app);
    // Opening the device may take long (probing drivers): the window shows its
    // first frame before. Sounds asked for until then are only recorded; the
    // music asked for starts when the device opens.
    if (!audioOpen) {
      audioOpen = true;
      engine::AudioService::Instance().UseBackend(engine::MixerBackend::Open());
    }
    if (!gameBuilt && engine::Scenes::Current() == "Game") {
      gameBuilt = true;
      BuildArchitecture();
    }
  });
  engine::AudioService::Instance().Reset();
  return 0;
}

}  // namespace

#ifdef __EMSCRIPTEN__
// The page's script driver: the headless driver's commands against the game
// running in the page. Its fixed steps run inside the call, between the
// browser's frames.
extern "C" {
EMSCRIPTEN_KEEPALIVE int stowlark_ready() { return gameBuilt ? 1 : 0; }

// Runs one script line; returns {"status": N, "out": "...", "err": "..."}
// with the driver's exit status for that line.
EMSCRIPTEN_KEEPALIVE const char* stowlark_command(const char* line) {
  static std::unique_ptr<engine::HeadlessHost> host;
  static std::ostringstream out, err;
  static std::unique_ptr<engine::ScriptDriver> driver;
  static std::string reply;
  out.str("");
  err.str("");
  int status = 1;
  try {
    // `shot` draws at the canvas's own pixel size, so the host follows it.
    const engine::Canvas& canvas = engine::PanelService::Instance().GetCanvas();
    const int w = canvas.ScreenWidth(), h = canvas.ScreenHeight();
    if (!host || host->Width() != w || host->Height() != h) {
      driver.reset();
      host.reset();
      host = std::make_unique<engine::HeadlessHost>(w, h);
      driver = std::make_unique<engine::ScriptDriver>(*host, out, err);
    }
    status = driver->RunLine(line ? line : "");
  } catch (const std::exception& e) {
    err << "stowlark: " << e.what() << '\n';
  }
  reply = nlohmann::json{{"status", status}, {"out", out.str()}, {"err", err.str()}}.dump();
  return reply.c_str();
}
}
#endif

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data-dir" && i + 1 < argc) {
      if (const std::string problem = engine::Paths::DataDirProblem(argv[++i]); !problem.empty()) {
        std::fprintf(stderr, "stowlark: cannot start: %s\n", problem.c_str());
        return 1;
      }
      engine::Paths::SetDataDir(argv[i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      unsigned long long seed = 0;
      if (!ParseSeed(argv[++i], seed))
        return Usage(std::string("not a seed (a number of 0 to 18446744073709551615): \"") + argv[i] + "\"");
      engine::Random::Seed(seed);
    } else if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--script" && i + 1 < argc) {
      o.script = argv[++i];
    } else if (arg == "--size" && i + 2 < argc) {
      if (!ParseSize(argv[i + 1], o.width) || !ParseSize(argv[i + 2], o.height))
        return Usage(std::string("not a size: ") + argv[i + 1] + " " + argv[i + 2]);
      i += 2;
      o.sized = true;
    } else if (arg == "--lang" && i + 1 < argc) {
      o.language = argv[++i];
    } else {
      return Usage("unknown argument: " + arg);
    }
  }
  if (o.headless && !o.script) return Usage("--headless needs --script FILE");
  if (o.language) {
    const auto available = engine::Language::Available();
    if (std::find(available.begin(), available.end(), *o.language) == available.end()) {
      std::string names;
      for (const auto& code : available) names += (names.empty() ? "" : "|") + code;
      return Usage("not a language of the game (" + names + "): \"" + *o.language + "\"");
    }
  }
  // After --data-dir: the kept choice lives in the preferences.
  engine::Language::Start(o.language, engine::SystemLocales());

  try {
    stowlark::InstallGameLayers();
    stowlark::RegisterGameScenes();
    stowlark::SaveFailureTip::Install();
    if (o.headless) return RunHeadless(o);
    return o.script ? RunWindowScript(o) : RunWindow();
  } catch (const stowlark::TableError& e) {
    std::fprintf(stderr, "stowlark: cannot start: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "stowlark: %s\n", e.what());
    return 1;
  }
}
