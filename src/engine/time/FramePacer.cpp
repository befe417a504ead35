#include "engine/time/FramePacer.h"

#include <algorithm>

namespace engine {
namespace {
// Presents seen before vsync is judged, and the share of a period a present
// must wait on average to count as blocking.
constexpr int kPresentsToJudge = 8;
constexpr double kBlockingShare = 0.25;
}  // namespace

void FramePacer::SetRate(int targetFps, int displayHz) {
  const int fps = displayHz > 0 ? std::min(targetFps, displayHz) : targetFps;
  period_ = 1.0 / std::max(fps, 1);
}

void FramePacer::Presented(double seconds) {
  ++presents_;
  // The first presents set the average; later ones move it by an eighth.
  const double weight = presents_ <= kPresentsToJudge ? 1.0 / presents_ : 1.0 / kPresentsToJudge;
  presentAverage_ += (std::max(seconds, 0.0) - presentAverage_) * weight;
}

bool FramePacer::VsyncBlocks() const {
  return claimed_ && presents_ >= kPresentsToJudge && presentAverage_ >= kBlockingShare * period_;
}

double FramePacer::RestAfter(double start, double now) {
  if (VsyncBlocks()) {
    due_ = -1;
    return 0;
  }
  if (due_ < 0 || start - due_ > period_) due_ = start;
  due_ += period_;
  return std::max(0.0, due_ - now);
}

}  // namespace engine
