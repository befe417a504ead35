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

// Rasterises pictures away from the frame: jobs run on worker threads and
// the main thread takes the finished surfaces to make textures of; a job of
// a threaded queue must touch nothing shared but what belongs to its worker
// (Worker() tells which; it gets its inputs by value). An unthreaded queue
// (or a platform without threads) runs one job each time a result is asked
// for, on the caller's thread, as worker 0.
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
    bool now = false;  // wanted on screen now: made before what is made for later
  };
  struct Done {
    Request request;
    SurfacePtr surface;  // null: the job failed
    bool opaque = false;
  };

  // `workers` threads (at least one) when threaded.
  explicit RasterQueue(bool threaded, int workers = 1);
  // The worker running the calling job: 0 .. workers − 1.
  static int Worker();
  // Whether jobs run on threads of their own (else on the caller's).
  bool Threaded() const { return !threads_.empty(); }
  ~RasterQueue();
  RasterQueue(const RasterQueue&) = delete;
  RasterQueue& operator=(const RasterQueue&) = delete;

  // Queues `job` unless its key is queued, running or done and not yet
  // taken. A request wanted now, or a replacing one, runs before the others;
  // a replacing one takes the place of the queued (not yet started)
  // replacing job of its family, since a size asked for while a node tweens
  // is stale once the next size is asked for.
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
  void Run(int worker);
  static Done Execute(Item& item);

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Item> queue_;
  std::unordered_set<std::string> pending_;  // queued, running or done
  std::deque<Done> done_;
  int running_ = 0;  // jobs being run
  bool stop_ = false;
  std::vector<std::thread> threads_;  // none where there are no threads
};

}  // namespace engine
