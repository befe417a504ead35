#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "engine/render/PixelOps.h"

namespace engine {

// Rasterises pictures away from the frame: jobs run on one worker thread
// and the main thread takes the finished surfaces to make textures of; a
// job of a threaded queue must touch nothing shared (it gets its inputs by
// value). An unthreaded queue (or a platform without threads) runs one job
// each time a result is asked for, on the caller's thread.
class RasterQueue {
 public:
  using Job = std::function<SurfacePtr()>;
  // What a job makes, told back with its result.
  struct Request {
    std::string key;     // the texture's
    std::string family;  // the same picture at any size
    float nominal = 1.0f;  // its size within the family
    bool replaces = false;  // takes the place of a queued one of the family
    uint64_t keepFrames = 0;  // how long its texture is kept unused
  };
  struct Done {
    Request request;
    SurfacePtr surface;  // null: the job failed
    bool opaque = false;
  };

  explicit RasterQueue(bool threaded);
  ~RasterQueue();
  RasterQueue(const RasterQueue&) = delete;
  RasterQueue& operator=(const RasterQueue&) = delete;

  // Queues `job` unless its key is queued, running or done and not yet
  // taken. A replacing request is wanted on screen now: it runs before the
  // others and takes the place of the queued (not yet started) replacing
  // job of its family, since a size asked for while a node tweens is stale
  // once the next size is asked for.
  void Add(Request request, Job job);
  bool Pending(const std::string& key) const;
  // A finished result, oldest first; none when nothing is finished.
  std::optional<Done> Take();
  // Blocks until every queued job has finished (its result stays to take).
  void Wait();
  size_t Queued() const;

 private:
  struct Item {
    Request request;
    Job job;
  };
  void Run();
  static Done Execute(Item& item);

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Item> queue_;
  std::unordered_set<std::string> pending_;  // queued, running or done
  std::deque<Done> done_;
  bool running_ = false;
  bool stop_ = false;
  std::thread thread_;  // not started where there are no threads
};

}  // namespace engine
