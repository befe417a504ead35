#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// SDL's linear stretch of a 32-bit picture (the arithmetic of its SSE
// version, pixel for pixel), made a row at a time: a stretched copy is
// blended as it is made, and rows a clip leaves out are not made at all.
class LinearStretch {
 public:
  // Plans `srcW` × `srcH` to `dstW` × `dstH`; false where SDL's stretch
  // does not apply as planned here (a side under 2 or over 65535).
  bool Plan(int srcW, int srcH, int dstW, int dstH);
  // Pixels [x0, x1) of the stretched row `y` of the picture whose first
  // row is `src` (rows `pitch` bytes apart), into `out`.
  void Row(const uint8_t* src, int pitch, int y, int x0, int x1, uint32_t* out) const;

 private:
  struct Axis {
    int start = 0, step = 0, leftPad = 0, rightPad = 0;
  };
  static Axis AxisOf(int srcN, int dstN);

  int srcH_ = 0, dstH_ = 0;
  Axis rows_;
  std::vector<int> column_;      // per target column: the source column on its left
  std::vector<uint16_t> weight_;  // and the weight of the one on its right, of 128
};

}  // namespace engine
