#pragma once
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/platform/Paths.h"
#include "engine/render/CanvasView.h"
#include "engine/render/PixelOps.h"
#include "engine/render/TreeRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"

namespace rendertest {

// Stands for any widget that clips its children (scroll views, rect masks).
struct RectMask2D : engine::ComponentOf<RectMask2D> {
  std::string_view TypeName() const override { return "RectMask2D"; }
};

// Gives the node an image of colour `c` (and `sprite`, if named).
inline engine::Image& Paint(engine::Node* n, engine::Color c, std::string sprite = "") {
  auto& image = n->AddComponent<engine::Image>();
  image.color = c;
  image.sprite = std::move(sprite);
  return image;
}

// A software renderer drawing into a 200 × 400 pixel surface (a canvas of
// 100 × 200 units at scale 2), over an asset folder with the real fonts and
// a few test sprites.
class RenderFixture : public ::testing::Test {
 protected:
  static constexpr int kW = 200, kH = 400;

  void SetUp() override {
    const auto realAssets = engine::Paths::AssetsDir();
    dir_ = std::filesystem::temp_directory_path() / ("stowlark-render-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "sprites");
    std::filesystem::create_directory_symlink(realAssets / "fonts", dir_ / "fonts");
    std::ofstream(dir_ / "sprites" / "red.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
           R"(<rect width="10" height="10" fill="#ff0000"/></svg>)";
    std::ofstream(dir_ / "sprites" / "dot.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
           R"(<circle cx="5" cy="5" r="3" fill="#00ff00"/></svg>)";
    std::ofstream(dir_ / "sprites.json") << R"({"sprites": {
        "red": {"file": "sprites/red.svg", "w": 10, "h": 10},
        "dot": {"file": "sprites/dot.svg", "w": 10, "h": 10},
        "cat": {"emoji": "\ud83d\udc31", "w": 96, "h": 96}}})";
    engine::Paths::SetAssetsDir(dir_);
    engine::Resources::Clear();
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl_ = SDL_CreateSoftwareRenderer(surface_.get());
    renderer_ = std::make_unique<engine::TreeRenderer>(sdl_);
    ResetRoot();
    view_.area = {0, 0, 100, 200};
    view_.scale = 2.0f;
  }

  void TearDown() override {
    renderer_.reset();
    SDL_DestroyRenderer(sdl_);
    surface_.reset();
    engine::Paths::SetAssetsDir(realAssetsDir());
    engine::Resources::Clear();
    std::filesystem::remove_all(dir_);
  }

  static std::filesystem::path realAssetsDir() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "assets";
  }

  // A fresh, empty root covering the canvas.
  void ResetRoot() {
    root_ = engine::Node::Create("root");
    root_->anchorMin = root_->anchorMax = {0, 0};
    root_->pivot = {0, 0};
    root_->sizeDelta = {100, 200};
  }

  // A child of the root with its lower-left corner at (x, y), in units.
  engine::Node* AddBox(engine::Node* parent, const char* name, float x, float y, float w, float h) {
    engine::Node* n = parent->CreateChild(name);
    n->anchorMin = n->anchorMax = {0, 0};
    n->pivot = {0, 0};
    n->anchoredPosition = {x, y};
    n->sizeDelta = {w, h};
    return n;
  }

  // Clears to white, draws the tree and presents into the surface.
  void Render() {
    SDL_SetRenderDrawColor(sdl_, 255, 255, 255, 255);
    SDL_RenderClear(sdl_);
    renderer_->Draw(*root_, view_);
    SDL_RenderPresent(sdl_);
    renderer_->EndFrame();
  }

  // The pixel at canvas point (x, y) as 0xRRGGBB.
  uint32_t At(float x, float y) const {
    const engine::Vec2 p = view_.ToPixels({x, y});
    const int px = std::clamp(int(p.x), 0, kW - 1), py = std::clamp(int(p.y), 0, kH - 1);
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + py * surface_->pitch);
    return row[px] & 0xFFFFFF;
  }

  std::filesystem::path dir_;
  engine::SurfacePtr surface_;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<engine::TreeRenderer> renderer_;
  std::unique_ptr<engine::Node> root_;
  engine::CanvasView view_;
};

}  // namespace rendertest
