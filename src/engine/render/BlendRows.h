#pragma once
#include <cstdint>

namespace engine {

// Rows of ARGB8888 pixels blended with exactly the integer arithmetic of
// SDL's software blitters (so a frame composed here equals one SDL draws,
// pixel for pixel), several pixels at a time where the CPU allows.
namespace BlendRows {

// A straight-alpha source over `dst`, no colour or alpha modulation: SDL's
// per-pixel alpha blit (`>> 8` arithmetic; clear pixels leave the target,
// opaque ones replace it).
void PixelAlpha(const uint32_t* src, uint32_t* dst, int n);

// A straight-alpha source modulated by (r, g, b, a) over `dst`: SDL's
// generic modulating blit (exact `/ 255` arithmetic).
void Modulated(const uint32_t* src, uint32_t* dst, int n, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// A colour with alpha over `dst`: SDL's blended rectangle fill.
void Fill(uint32_t* dst, int n, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

}  // namespace BlendRows
}  // namespace engine
