/*
 * Drives keyed clips on node trees. Living animators sit in a shared registry; UpdateAll walks it
 * and calls Update, which advances the clip time and passes it to Sample, and Sample writes the
 * tracks' values to the nodes they name. The clip is looked up again by name on each advancing
 * update instead of being kept as a pointer, so replacing the loaded clips leaves nothing dangling
 * here.
 */
#include "engine/assets/Animator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/assets/AnimationLibrary.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

std::vector<Animator*>& Registry() {
  // Never destroyed: nodes may still go away while the process exits.
  static auto* animators = new std::vector<Animator*>();
  return *animators;
}

// The keys around `t` and the eased share between them.
struct Span {
  const AnimationKey* from;
  const AnimationKey* to;
  float share;
};

// Needs at least one key, in ascending time. Outside the keys the nearest end is held; inside, the
// later key's ease shapes the share: keys at 0, 1 and 3 with t = 1.5 give the second and third key
// and a raw share of 0.5 / 2 = 0.25.
Span Locate(const std::vector<AnimationKey>& keys, double t) {
  if (t <= keys.front().time) return {&keys.front(), &keys.front(), 0};
  if (t >= keys.back().time) return {&keys.back(), &keys.back(), 0};
  size_t i = 1;
  while (keys[i].time < t) ++i;
  const AnimationKey& a = keys[i - 1];
  const AnimationKey& b = keys[i];
  const double span = b.time - a.time;
  const double raw = span > 0 ? (t - a.time) / span : 1;
  return {&a, &b, static_cast<float>(EaseValue(b.ease, raw))};
}

float Mix(const Span& s, int channel) { return Lerp(s.from->number[channel], s.to->number[channel], s.share); }

void ApplyTrack(Node& node, const AnimationTrack& track, double t) {
  if (track.keys.empty()) return;
  const Span s = Locate(track.keys, t);
  using P = AnimationTrack::Property;
  switch (track.property) {
    case P::Position: node.anchoredPosition = {Mix(s, 0), Mix(s, 1)}; break;
    case P::Scale: node.localScale = {Mix(s, 0), Mix(s, 1)}; break;
    case P::Size: node.sizeDelta = {Mix(s, 0), Mix(s, 1)}; break;
    case P::Rotation: node.localRotationZ = Mix(s, 0); break;
    case P::Alpha:
      if (auto* image = node.GetComponent<Image>()) image->color.a = Mix(s, 0);
      else if (auto* text = node.GetComponent<Text>()) text->color.a = Mix(s, 0);
      break;
    case P::Color: {
      const Color c{Mix(s, 0), Mix(s, 1), Mix(s, 2), Mix(s, 3)};
      if (auto* image = node.GetComponent<Image>()) image->color = c;
      else if (auto* text = node.GetComponent<Text>()) text->color = c;
      break;
    }
    case P::Active: {
      // Flags do not blend: with keys at 0 and 1, a time of 0.9 still uses the first.
      const AnimationKey& k = t >= s.to->time ? *s.to : *s.from;  // stepped
      node.SetActive(k.flag);
      break;
    }
    case P::Sprite: {
      const AnimationKey& k = t >= s.to->time ? *s.to : *s.from;
      if (auto* image = node.GetComponent<Image>()) image->sprite = k.text;
      break;
    }
  }
}

}  // namespace

Animator::Animator() { Registry().push_back(this); }
// A copy takes the settings but not the playback state or the listeners, so it starts its own
// `clip` on its first update.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other), clip(other.clip), speed(other.speed) {
  Registry().push_back(this);
}
Animator::~Animator() { std::erase(Registry(), this); }

bool Animator::Play(const std::string& clipName) {
  // Set even when the lookup fails, so a failed Play also keeps `clip` from starting on its own.
  autoStarted_ = true;
  const AnimationClip* c = AnimationLibrary::Get(clipName);
  if (!c) return false;
  current_ = clipName;
  time_ = 0;
  playing_ = true;
  shownTick_ = c->fps > 0 ? (long long)std::floor(Time::Now() * c->fps) : -1;
  Sample(*c, 0);
  return true;
}

void Animator::Stop() { playing_ = false; }

void Animator::Sample(const AnimationClip& c, double timeSec) {
  Node& root = GetNode();
  for (auto& track : c.tracks) {
    Node* target = track.path.empty() ? &root : root.Find(track.path);
    if (target) ApplyTrack(*target, track, timeSec);
  }
}

void Animator::Update(double deltaSec) {
  if (!autoStarted_) {
    autoStarted_ = true;
    if (!clip.empty()) Play(clip);
    return;
  }
  if (!playing_) return;
  const AnimationClip* c = AnimationLibrary::Get(current_);
  if (!c) {
    playing_ = false;
    return;
  }
  time_ += deltaSec * speed;
  if (c->duration <= 0 || time_ < c->duration || c->loop) {
    if (c->duration > 0 && time_ >= c->duration) time_ = std::fmod(time_, c->duration);
    if (c->fps > 0) {
      const long long tick = (long long)std::floor(Time::Now() * c->fps);
      if (tick == shownTick_) return;
      shownTick_ = tick;
    }
    Sample(*c, time_);
    return;
  }
  // Pinning the time to the end shows the exact last pose. playing_ is cleared before the
  // listeners run, so a Play made from one of them is not undone.
  time_ = c->duration;
  Sample(*c, time_);
  playing_ = false;
  onFinished.Invoke(current_);
}

void Animator::UpdateAll(double deltaSec) {
  // Works on a copy, because an update can create or destroy animators; the lookup below skips
  // those already gone before they are dereferenced.
  const auto animators = Registry();
  for (Animator* a : animators) {
    if (std::find(Registry().begin(), Registry().end(), a) == Registry().end()) continue;
    if (a->enabled && a->HasNode() && a->GetNode().ActiveInHierarchy()) a->Update(deltaSec);
  }
}

}  // namespace engine
