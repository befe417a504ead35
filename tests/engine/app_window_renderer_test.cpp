// Which OpenGL renderer strings name a rasteriser on the CPU, for which the
// window takes SDL's software renderer instead.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/WindowRenderer.h"

namespace {

TEST(WindowRendererTest, SoftwareGlIsToldFromGpusByItsRendererString) {
  const struct {
    const char* glRenderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"Google SwiftShader", true},
      {"GDI Generic", true},
      {"Apple Software Renderer", true},
      {"D3D12 (Microsoft Basic Render Driver)", true},
      {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
      {"LLVMPIPE", true},
      // A GPU driver built with LLVM is no llvmpipe.
      {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"Mesa Intel(R) UHD Graphics 630 (CFL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"Apple M1", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::IsSoftwareGl(c.glRenderer), c.software) << c.glRenderer;
}

TEST(WindowRendererTest, ASoftwareGlIsRememberedOnlyForTheSameVideoSetUp) {
  const std::string here = "x11 card0 renderD128";
  const struct {
    std::string memory;
    bool remembered;
  } cases[] = {
      {engine::SoftwareGlMemory(here), true},
      {engine::SoftwareGlMemory("x11"), false},                   // the GPU nodes came since
      {engine::SoftwareGlMemory("wayland card0 renderD128"), false},  // another video driver
      {engine::SoftwareGlMemory(here).substr(1), false},          // a damaged file
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::RemembersSoftwareGl(c.memory, here), c.remembered) << c.memory;
}

TEST(WindowRendererTest, OnlyASetUpWithoutGpuNodesIsTakenForSoftwareGlUnprobed) {
  const struct {
    std::string fingerprint;
    bool noGpu;
  } cases[] = {
      {"x11", true},
      {"wayland", true},
      {"x11 card0 renderD128", false},
      {"wayland renderD128", false},
      {"x11 nvidia0 nvidiactl", false},
      {"kmsdrm card0", false},
      {"offscreen", false},  // no window a player sees: nothing to decide
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(engine::NoGpuReachable(c.fingerprint), c.noGpu) << c.fingerprint;
}

}  // namespace
