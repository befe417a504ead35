#include <gtest/gtest.h>

#include <map>

#include <fstream>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/PixelOps.h"
#include "engine/render/SpriteRasterizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Text2DOutline.h"

namespace {

using engine::Color;
using engine::Image;
using rendertest::Paint;
using rendertest::RectMask2D;
using rendertest::RenderFixture;

TEST_F(RenderFixture, LaterSiblingsDrawOnTopAndChildrenOverParents) {
  auto* back = AddBox(root_.get(), "back", 10, 10, 50, 50);
  Paint(back, {0, 0, 1, 1});
  auto* child = AddBox(back, "child", 0, 0, 10, 10);
  Paint(child, {0, 1, 0, 1});
  auto* front = AddBox(root_.get(), "front", 30, 30, 50, 50);
  Paint(front, {1, 0, 0, 1});
  Render();
  EXPECT_EQ(At(15, 15), 0x00FF00u);  // child over its parent
  EXPECT_EQ(At(20, 50), 0x0000FFu);  // parent only
  EXPECT_EQ(At(45, 45), 0xFF0000u);  // the later sibling wins the overlap
  EXPECT_EQ(At(90, 190), 0xFFFFFFu);
}

TEST_F(RenderFixture, InactiveNodesAndTheirChildrenAreNotDrawn) {
  auto* parent = AddBox(root_.get(), "p", 0, 0, 100, 100);
  Paint(parent, {1, 0, 0, 1});
  Paint(AddBox(parent, "c", 0, 0, 10, 10), {0, 1, 0, 1});
  parent->SetActive(false);
  Render();
  EXPECT_EQ(At(5, 5), 0xFFFFFFu);
  EXPECT_EQ(At(50, 50), 0xFFFFFFu);
}

TEST_F(RenderFixture, ColourAndAlphaModulateTheSprite) {
  const struct {
    Color color;
    uint32_t expected;
  } cases[] = {
      {{1, 1, 1, 1}, 0xFF0000u},    // plain red sprite
      {{0.5f, 1, 1, 1}, 0x800000u},  // colour multiplies
      {{1, 1, 1, 0.5f}, 0xFF8080u},  // half alpha over white
      {{1, 1, 1, 0}, 0xFFFFFFu},     // invisible
  };
  for (const auto& c : cases) {
    ResetRoot();
    Paint(AddBox(root_.get(), "red", 20, 20, 40, 40), c.color, "red");
    Render();
    const uint32_t got = At(40, 40);
    for (int shift : {0, 8, 16})
      EXPECT_NEAR(int((got >> shift) & 255), int((c.expected >> shift) & 255), 2) << std::hex << got;
  }
}

TEST_F(RenderFixture, RotationAndScaleMoveTheDrawnArea) {
  // A 60 × 10 bar centred at (50, 100): turned by 90° it covers a vertical
  // strip; scaled by 0.5 it no longer reaches its old ends.
  auto* bar = AddBox(root_.get(), "bar", 50, 100, 60, 10);
  bar->pivot = {0.5f, 0.5f};
  Paint(bar, {0, 0, 0, 1});
  Render();
  EXPECT_EQ(At(25, 100), 0x000000u);
  EXPECT_EQ(At(50, 125), 0xFFFFFFu);
  bar->localRotationZ = 90;
  Render();
  EXPECT_EQ(At(25, 100), 0xFFFFFFu);
  EXPECT_EQ(At(50, 125), 0x000000u);
  bar->localRotationZ = 0;
  bar->localScale = {0.5f, 0.5f};
  Render();
  EXPECT_EQ(At(25, 100), 0xFFFFFFu);
  EXPECT_EQ(At(45, 100), 0x000000u);
}

TEST_F(RenderFixture, ClippingWidgetsCutTheirChildrenToTheirRectangle) {
  auto* view = AddBox(root_.get(), "view", 20, 20, 40, 40);
  view->AddComponent<RectMask2D>();
  auto* content = AddBox(view, "content", -20, -20, 100, 100);
  Paint(content, {0, 0, 1, 1});
  auto* outside = AddBox(root_.get(), "outside", 0, 150, 10, 10);
  Paint(outside, {1, 0, 0, 1});
  Render();
  EXPECT_EQ(At(40, 40), 0x0000FFu);
  EXPECT_EQ(At(10, 10), 0xFFFFFFu);  // content beyond the view
  EXPECT_EQ(At(70, 70), 0xFFFFFFu);
  EXPECT_EQ(At(5, 155), 0xFF0000u);  // clipping ends with the view's subtree
}

TEST_F(RenderFixture, ScrollViewsClipTheSubtreeOfTheirViewport) {
  auto* scroll = AddBox(root_.get(), "scroll", 10, 10, 80, 80);
  auto* viewport = AddBox(scroll, "viewport", 10, 10, 40, 40);  // canvas 20..60
  auto* content = AddBox(viewport, "content", -30, -30, 200, 200);
  Paint(content, {0, 0, 1, 1});
  auto* badge = AddBox(scroll, "badge", 70, 70, 10, 10);  // beside the viewport: not clipped
  Paint(badge, {1, 0, 0, 1});
  auto& view = scroll->AddComponent<engine::ScrollView>();
  view.viewport = viewport;
  view.content = content;
  Render();
  EXPECT_EQ(At(40, 40), 0x0000FFu);
  EXPECT_EQ(At(15, 40), 0xFFFFFFu);
  EXPECT_EQ(At(65, 40), 0xFFFFFFu);
  EXPECT_EQ(At(85, 85), 0xFF0000u);
}

TEST_F(RenderFixture, GrayMaterialDesaturatesAndOutlineShaderGrowsABand) {
  auto* grey = AddBox(root_.get(), "grey", 10, 10, 30, 30);
  Paint(grey, Color::White(), "red").OwnMaterial().SetFloat("_Gray", 1);
  auto* outlined = AddBox(root_.get(), "outlined", 50, 50, 30, 30);
  auto& m = Paint(outlined, Color::White(), "red").OwnMaterial();
  m.shader = "ART/Shader/UnlitOutline";
  m.SetColor("_OutlineColor", {0, 0, 1, 1});
  m.SetFloat("_OutlineWidth", 3);
  Render();
  const uint32_t g = At(25, 25);
  EXPECT_EQ(g & 0xFF, (g >> 8) & 0xFF);
  EXPECT_EQ(g & 0xFF, (g >> 16) & 0xFF);
  EXPECT_NE(g, 0xFFFFFFu);
  EXPECT_EQ(At(65, 65), 0xFF0000u);
  EXPECT_EQ(At(48.5f, 65), 0x0000FFu);  // the band just outside the node
  EXPECT_EQ(At(45, 65), 0xFFFFFFu);
}

TEST_F(RenderFixture, ASilhouetteFillsTheSpritesShapeWithTheImageColour) {
  const struct {
    const char* sprite;
    Color color;
    uint32_t inside;
  } cases[] = {
      {"dot", {0.2f, 0.1f, 0.3f, 1}, 0x331A4Du},  // the colour itself, not green darkened
      {"dot", {0, 0, 1, 0.5f}, 0x8080FFu},        // its alpha over the white below
  };
  for (const auto& c : cases) {
    ResetRoot();
    auto& image = Paint(AddBox(root_.get(), "shape", 20, 20, 40, 40), c.color, c.sprite);
    image.silhouette = true;
    Paint(AddBox(root_.get(), "plain", 55, 20, 40, 40), c.color, c.sprite);
    Render();
    const uint32_t inside = At(40, 40);
    for (int shift : {0, 8, 16})  // blending may round either way
      EXPECT_NEAR(int((inside >> shift) & 0xFF), int((c.inside >> shift) & 0xFF), 1) << std::hex << inside;
    EXPECT_EQ(At(22, 22), 0xFFFFFFu) << "outside the shape, inside the node";
    EXPECT_NE(At(75, 40), c.inside) << "the same sprite without the mode keeps its colours";
  }
}

TEST_F(RenderFixture, MaskMaterialsDarkenAllButTheirHole) {
  struct Case {
    const char* key;
    float value;
    engine::Vec2 insideHole, outsideHole;
  } cases[] = {
      {"_SliderX", 10, {58, 100}, {50, 115}},  // rectangle 20 × 20 (half sizes 10)
      {"_Slider", 15, {50, 113}, {62, 112}},   // circle of radius 15
  };
  for (const auto& c : cases) {
    ResetRoot();
    auto* mask = AddBox(root_.get(), "mask", 50, 100, 100, 200);
    mask->pivot = {0.5f, 0.5f};
    auto& m = Paint(mask, {0, 0, 0, 1}).OwnMaterial();
    m.SetColor("_Center", {0, 0, 0, 0});
    m.SetFloat(c.key, c.value);
    if (std::string(c.key) == "_SliderX") m.SetFloat("_SliderY", 10);
    Render();
    EXPECT_EQ(At(c.insideHole.x, c.insideHole.y), 0xFFFFFFu) << c.key;
    EXPECT_EQ(At(c.outsideHole.x, c.outsideHole.y), 0x000000u) << c.key;
    EXPECT_EQ(At(5, 5), 0x000000u) << c.key;
  }
}

// A see-through mask whose hole's edges fall between pixels: outside the
// hole every pixel has the one shade (a gap between the strips would show
// lighter, an overlap darker), inside it nothing is drawn.
TEST_F(RenderFixture, AMaskHoleBetweenPixelsLeavesNoSeamNorOverlap) {
  const struct {
    const char* key;
    engine::Vec2 center;
    float half;
  } cases[] = {
      {"_SliderX", {0.3f, 0.0f}, 10.2f},
      {"_SliderX", {-0.7f, 0.45f}, 7.35f},
      {"_SliderX", {0.26f, -0.26f}, 12.6f},
      {"_Slider", {0.3f, 0.45f}, 9.8f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.center.x) + "," + std::to_string(c.center.y));
    ResetRoot();
    auto* mask = AddBox(root_.get(), "mask", 50, 100, 100.3f, 200.7f);
    mask->pivot = {0.5f, 0.5f};
    auto& m = Paint(mask, {0, 0, 0, 0.5f}).OwnMaterial();
    m.SetColor("_Center", {c.center.x, c.center.y, 0, 0});
    m.SetFloat(c.key, c.half);
    const bool rect = std::string(c.key) == "_SliderX";
    if (rect) m.SetFloat("_SliderY", c.half);
    Render();
    std::map<uint32_t, int> colours;
    for (int y = 0; y < kH; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
      for (int x = 0; x < kW; ++x) ++colours[row[x] & 0xFFFFFF];
    }
    ASSERT_EQ(colours.size(), 2u) << "the hole and one shade";
    EXPECT_GT(colours[0xFFFFFFu], 200) << "the hole";
    const float side = 2 * c.half * 2;  // in pixels at scale 2
    if (rect) EXPECT_NEAR(colours[0xFFFFFFu], side * side, 2 * side + 1) << "a full hole";
  }
}

TEST_F(RenderFixture, TexturesAreCachedPerPixelSize) {
  auto* a = AddBox(root_.get(), "a", 0, 0, 20, 20);
  Paint(a, Color::White(), "dot");
  auto* b = AddBox(root_.get(), "b", 30, 0, 20, 20);
  Paint(b, Color::White(), "dot");
  Render();
  EXPECT_EQ(renderer_->CachedTextures(), 1u);
  b->sizeDelta = {60, 60};
  Render();
  EXPECT_EQ(renderer_->CachedTextures(), 2u);
  // Drawn at its size, the SVG stays crisp: the circle's centre is green
  // and its corner clear.
  EXPECT_EQ(At(60, 30), 0x00FF00u);
  EXPECT_EQ(At(31, 1), 0xFFFFFFu);
}

TEST_F(RenderFixture, ColourEmojiAndOutlinedTextDraw) {
  Paint(AddBox(root_.get(), "cat", 0, 100, 100, 100), Color::White(), "cat");
  auto* label = AddBox(root_.get(), "label", 0, 0, 100, 60);
  auto& text = label->AddComponent<engine::Text>();
  text.text = "Tidy 整理";
  text.fontSize = 20;
  text.color = {1, 0, 0, 1};
  auto& outline = label->AddComponent<engine::Text2DOutline>();
  outline.color = {0, 0, 1, 1};
  outline.width = 2;
  Render();
  engine::SurfacePtr top(SDL_CreateRGBSurfaceWithFormat(0, kW, kH / 2, 32, SDL_PIXELFORMAT_ARGB8888));
  SDL_Rect upper{0, 0, kW, kH / 2};
  SDL_BlitSurface(surface_.get(), &upper, top.get(), nullptr);
  EXPECT_GT(engine::PixelOps::DistinctColours(top.get(), 200), 50);  // a colour glyph, not a flat shape
  int red = 0, blue = 0;
  for (float y = 0; y < 60; y += 0.5f)
    for (float x = 0; x < 100; x += 0.5f) {
      const uint32_t p = At(x, y);
      red += p == 0xFF0000u;
      blue += p == 0x0000FFu;
    }
  EXPECT_GT(red, 20);
  EXPECT_GT(blue, 20);
}

// A one-line black label of size 20 (down to 6) over x 20..80, y 100..130.
class BestFit : public RenderFixture {
 protected:
  engine::Text& Label() {
    label_ = AddBox(root_.get(), "label", 20, 100, 60, 30);
    auto& text = label_->AddComponent<engine::Text>();
    text.fontSize = 20;
    text.minFontSize = 6;
    text.wrap = false;
    text.color = {0, 0, 0, 1};
    return text;
  }
  engine::Node* label_ = nullptr;
};

// Best fit draws a text too wide for its rectangle smaller, inside it; a
// text that fits is drawn exactly as without best fit.
TEST_F(BestFit, ShrinksATextIntoItsRectangleAndLeavesOneThatFitsAlone) {
  engine::Text& text = Label();
  auto ink = [&](bool outside) {
    int n = 0;
    for (float y = 90; y < 140; y += 0.5f)
      for (float x = 0; x < 100; x += 0.5f) n += ((x < 20 || x >= 80) == outside) && At(x, y) != 0xFFFFFFu;
    return n;
  };
  auto shot = [&] {
    Render();
    return std::vector<uint8_t>(static_cast<uint8_t*>(surface_->pixels),
                                static_cast<uint8_t*>(surface_->pixels) + surface_->pitch * surface_->h);
  };
  text.text = "整理收纳整理";  // 120 units at size 20
  text.bestFit = false;
  Render();
  EXPECT_GT(ink(true), 0) << "a fixed size runs past the rectangle";
  text.bestFit = true;
  Render();
  EXPECT_EQ(ink(true), 0);
  EXPECT_GT(ink(false), 100) << "drawn, smaller";

  text.text = "整理";
  const auto fitted = shot();
  text.bestFit = false;
  EXPECT_EQ(shot(), fitted);
}

// A best-fit text keeps the size fitted at rest while its node scales (a
// popup growing in): it is drawn inside the scaled rectangle, and the fit is
// not worked out again at every step.
TEST_F(BestFit, IsFoundAtRestAndScaledWithTheNode) {
  engine::Text& text = Label();
  text.text = "整理收纳整理";  // 120 units at size 20: shrinks
  Render();
  const size_t measured = renderer_->TextFitsMeasured();
  EXPECT_GT(measured, 0u);
  for (float scale = 0.90f; scale < 0.995f; scale += 0.01f) {
    SCOPED_TRACE(scale);
    label_->localScale = {scale, scale};
    Render();
    // The rectangle keeps its lower-left corner (its pivot) at x 20.
    const float right = 20 + 60 * scale;
    int outside = 0, inside = 0;
    for (float y = 90; y < 140; y += 0.5f)
      for (float x = 0; x < 100; x += 0.5f) {
        const bool out = x < 19.5f || x >= right + 0.5f;
        (out ? outside : inside) += At(x, y) != 0xFFFFFFu;
      }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 50);
  }
  EXPECT_EQ(renderer_->TextFitsMeasured(), measured);
}

// In a small window a text keeps the readable minimum: a fixed size is
// not drawn below it and best fit does not shrink below it (the text runs
// past its rectangle instead).
TEST_F(BestFit, NeitherSizeNorFitGoesBelowTheReadableMinimumInASmallWindow) {
  view_.scale = 0.25f;  // a 20-unit text would be 5 px, its minimum of 6 units 2 px
  const struct {
    const char* why;
    const char* text;
    bool bestFit;
  } cases[] = {
      {"a fixed size", "整", false},
      {"a fit that would shrink the text to its minimum", "整理收纳整理整理收纳整理", true},
  };
  for (const auto& c : cases) {
    engine::Text& text = Label();
    text.text = c.text;
    text.bestFit = c.bestFit;
    Render();
    int top = kH, bottom = -1;
    for (int y = 0; y < kH; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
      for (int x = 0; x < kW; ++x)
        if ((row[x] & 0xFFFFFF) != 0xFFFFFFu) {
          top = std::min(top, y);
          bottom = std::max(bottom, y);
        }
    }
    // An ideograph's ink fills most of the em.
    EXPECT_GE(bottom - top + 1, engine::kMinReadableTextPx * 3 / 4) << c.why;
    ResetRoot();
  }
}

TEST_F(RenderFixture, APictureWithinAPixelOfItsSizeLandsOnWholePixels) {
  // 20.6 px from the left, 20.4 px wide at scale 2: made 20 px wide.
  engine::Node* box = AddBox(root_.get(), "box", 10.3f, 10, 10.2f, 10);
  Paint(box, Color::White(), "red");
  renderer_->Record(*root_, view_);
  const auto& commands = renderer_->Recorded().Commands();
  ASSERT_EQ(commands.size(), 1u);
  const SDL_FRect dst = commands[0].dst;
  EXPECT_EQ(dst.x, 20.0f);
  EXPECT_EQ(dst.w, 20.0f);
  EXPECT_EQ(dst.h, 20.0f);
}

}  // namespace

// A picture stretched into a node of another aspect keeps a hard edge: the
// last pixel of its fitted raster held only a sliver of it, which the
// stretch used to spread into a soft band at the far edge.
TEST_F(RenderFixture, AStretchedPictureKeepsItsFarEdgeOpaque) {
  std::ofstream(dir_ / "sprites" / "tall.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="7" height="10" viewBox="0 0 7 10">)"
         R"(<rect width="7" height="10" fill="#0000ff"/></svg>)";
  engine::FontLibrary fonts;
  engine::SpriteRasterizer sprites(fonts);
  const struct {
    int w, h;
  } sizes[] = {{200, 13}, {200, 15}, {31, 13}, {13, 200}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    engine::SurfacePtr made = sprites.Rasterize({"tall", "sprites/tall.svg", "", 7, 10}, size.w, size.h);
    ASSERT_TRUE(made);
    ASSERT_EQ(made->w, size.w);
    ASSERT_EQ(made->h, size.h);
    for (int y = 0; y < made->h; ++y)
      for (int x : {0, made->w - 1}) {
        const uint32_t p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(made->pixels) + y * made->pitch)[x];
        ASSERT_EQ(p >> 24, 255u) << "pixel " << x << "," << y;
      }
  }
}
