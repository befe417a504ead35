// Parses the command line and runs the game in a window or headless.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "core/IStorage.h"
#include "core/Stowlark.h"
#include "engine/app/Application.h"
#include "engine/app/HeadlessHost.h"
#include "engine/app/Scenes.h"
#include "engine/app/ScriptDriver.h"
#include "engine/app/WindowScriptHost.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/MixerBackend.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "shell/GameScenes.h"
#include "shell/GameSystems.h"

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
};

int Usage(const std::string& why) {
  std::fprintf(stderr,
               "stowlark: %s\n"
               "usage: stowlark [--data-dir DIR] [--seed N] [--headless] [--script FILE|-] [--size W H]\n",
               why.c_str());
  return 1;
}

bool ParseSize(const char* text, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || v < 16 || v > 8192) return false;
  out = int(v);
  return true;
}

// Runs frames until the launch has loaded the scene "Game" (its title
// screen open), then builds the architecture, so that a missing or broken
// table ends start-up at once with a clear message rather than at the first
// tap.
template <typename StepFn>
void BringUp(StepFn step) {
  engine::Scenes::Load("Launch");
  for (int i = 0; i < 600 && engine::Scenes::Current() != "Game"; ++i) step();
  stowlark::Stowlark::Interface();
}

int RunScript(engine::ScriptHost& host, const std::string& script) {
  engine::ScriptDriver driver(host, std::cout, std::cerr);
  if (script == "-") return driver.RunInteractive(std::cin);
  std::ifstream in(script);
  if (!in) {
    std::fprintf(stderr, "stowlark: cannot read the script %s\n", script.c_str());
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
  engine::Application app({});
  engine::Scenes::Load("Launch");
  bool audioOpen = false;
  app.Run([&] {
    // Opening the device may take long (probing drivers): the window shows its
    // first frame before. Sounds asked for until then are only recorded; the
    // music asked for starts when the device opens.
    if (!audioOpen) {
      audioOpen = true;
      engine::AudioService::Instance().UseBackend(engine::MixerBackend::Open());
    }
    if (!gameBuilt && engine::Scenes::Current() == "Game") {
      gameBuilt = true;
      stowlark::Stowlark::Interface();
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
      engine::Paths::SetDataDir(argv[++i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      char* end = nullptr;
      const unsigned long long seed = std::strtoull(argv[++i], &end, 10);
      if (*end != '\0') return Usage(std::string("not a seed: ") + argv[i]);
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
    } else {
      return Usage("unknown argument: " + arg);
    }
  }
  if (o.headless && !o.script) return Usage("--headless needs --script FILE");

  try {
    stowlark::InstallGameSystems();
    stowlark::RegisterGameScenes();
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
