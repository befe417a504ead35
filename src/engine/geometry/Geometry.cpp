/*
 * Parses and prints colours as hex text, intersects rectangles and builds, inverts and combines
 * affine transforms; these functions share no state.
 */
#include "engine/geometry/Geometry.h"

#include <algorithm>
#include <cstdio>
#include <numbers>

namespace engine {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Six digits leave the fourth channel at 1, so "#FF8000" comes out opaque.
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size() / 2; ++i) {
    const int hi = HexDigit(hex[2 * i]);
    const int lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
  // Texture keys hold colours: this runs for every text of every frame.
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex(9, '#');
  const float channels[4] = {r, g, b, a};
  for (int i = 0; i < 4; ++i) {
    // Adding 0.5 rounds to the nearest byte: a channel of 0.5 gives 128, written as "80".
    const int byte = static_cast<int>(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f + 0.5f);
    hex[size_t(1 + 2 * i)] = kDigits[byte >> 4];
    hex[size_t(2 + 2 * i)] = kDigits[byte & 15];
  }
  return hex;
}

Rect Rect::Intersect(Rect o) const {
  const float x0 = std::max(x, o.x);
  const float y0 = std::max(y, o.y);
  const float x1 = std::min(x + w, o.x + o.w);
  const float y1 = std::min(y + h, o.y + o.h);
  // Rectangles that merely touch along an edge count as not meeting.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

Affine Affine::RotateDegrees(float deg) {
  const double rad = static_cast<double>(deg) * std::numbers::pi / 180.0;
  const float cs = static_cast<float>(std::cos(rad));
  const float sn = static_cast<float>(std::sin(rad));
  // With y up, positive angles turn counter-clockwise: 90 degrees takes (1, 0) to (0, 1).
  return {cs, sn, -sn, cs, 0, 0};
}

Affine Affine::Inverse() const {
  const float det = a * d - b * c;
  // With no inverse to compute, the result maps every point to (-tx, -ty) and avoids dividing by
  // zero.
  if (det == 0.0f) return {0, 0, 0, 0, -tx, -ty};
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The new translation is the old one sent through the inverted matrix and negated.
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Affine Affine::operator*(const Affine& o) const {
  // Translate({5, 0}) * Scale({2, 2}) takes (1, 0) to (2, 0), then to (7, 0).
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

}  // namespace engine
