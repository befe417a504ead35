#include "BotTutorial.h"

#include <functional>

#include "BotSession.h"
#include "BotStrategy.h"
#include "engine/platform/Random.h"
#include "puzzle/BoardMove.h"
#include "puzzle/DoneFlow.h"
#include "puzzle/Generation.h"
#include "puzzle/LevelUpWatcher.h"
#include "puzzle/StoragePlaySystem.h"

namespace stowlark {
namespace {

constexpr int kMaxActions = 5000;

// One small level played from a new board; `canPress` says whether the
// Done button is reachable now, `onList` sees every change of the list of
// ready boxes.
class Level {
 public:
  explicit Level(StoragePlaySystem& model) : model_(model), watcher_(model) {
    model_.Init();
    listened_ = model_.CanLevelUpList.Register([this](const auto& list) {
      if (onList) onList(static_cast<int>(list->size()));
    });
  }

  ~Level() { listened_.UnRegister(); }
  Level(const Level&) = delete;
  Level& operator=(const Level&) = delete;

  std::function<void(int)> onList;

  bool Generate() {
    clock_ += 1;
    auto spawned = generation_.SpawnedItem(model_);
    model_.IsNewLevel.SetValue(false);
    return !spawned.gameOver;
  }
  bool Ready() const { return !model_.CanLevelUpList.Value()->empty(); }
  int ReadyCount() const { return static_cast<int>(model_.CanLevelUpList.Value()->size()); }
  // True when the press won the small level.
  bool Press() {
    auto pressed = done_.Press(model_, clock_ += 1);
    OpenWaitingBoxes();
    return pressed && pressed->won;
  }
  bool Move() {
    auto move = BotStrategy::ChooseMove(model_);
    if (!move) return false;
    BoardMove::Tap(model_, move->from);
    return BoardMove::Tap(model_, move->to).kind == TapResult::Kind::Moved;
  }
  // Plain greedy play to the win; false when the board gets stuck.
  bool PlayToWin() {
    for (int i = 0; i < kMaxActions; ++i) {
      if (Ready()) {
        if (Press()) return true;
        continue;
      }
      if (movesSinceGeneration_ < 200 && Move()) {
        ++movesSinceGeneration_;
        continue;
      }
      movesSinceGeneration_ = 0;
      if (!Generate()) return false;
    }
    return false;
  }
  // Moves and the generator, no Done press, until `count` boxes are ready.
  bool PlayUntilReady(int count) {
    for (int i = 0; i < kMaxActions; ++i) {
      if (ReadyCount() >= count) return true;
      if (movesSinceGeneration_ < 200 && Move()) {
        ++movesSinceGeneration_;
        continue;
      }
      movesSinceGeneration_ = 0;
      if (!Generate()) return false;
    }
    return false;
  }

 private:
  void OpenWaitingBoxes() {
    for (size_t i = 0; i < model_.TidyBox.size(); ++i) {
      if (model_.TidyBox[i]->BoxState.Value() != BoxState::ToUnLocked) continue;
      if (i > 0 && model_.TidyBox[i - 1]->BoxState.Value() == BoxState::ToUnLocked) continue;
      model_.TidyBox[i]->BoxState.SetValue(BoxState::Unlocked);
    }
  }

  StoragePlaySystem& model_;
  LevelUpWatcher watcher_;
  Generation generation_;
  DoneFlow done_;
  engine::Unregister listened_;
  double clock_ = 0;
  int movesSinceGeneration_ = 0;
};

}  // namespace

TutorialRun BotTutorial::Play(BotSession& session, uint64_t seed) {
  TutorialRun run;
  engine::Random::Seed(seed);
  auto& model = session.Model();

  // 1-1, step 2: the generator alone until a box is ready; step 3 packs it.
  if (!session.Select(1, 1)) return run.failure = "no small level 1-1", run;
  {
    Level level(model);
    bool ok = level.Generate();
    while (ok && !level.Ready()) ok = level.Generate();
    if (!ok) return run.failure = "1-1: stuck before step 3", run;
    run.reachedStep3 = true;
    run.wonFirst = level.Press() || level.PlayToWin();
    if (!run.wonFirst) return run.failure = "1-1: not won", run;
  }
  // 1-2, step 5: no Done press until two boxes are ready.
  if (!session.Select(1, 2)) return run.failure = "no small level 1-2", run;
  {
    Level level(model);
    level.onList = [&run](int n) {
      if (n == 2) run.sawTwo = true;
    };
    if (!level.Generate() || !level.PlayUntilReady(2)) return run.failure = "1-2: stuck before two boxes were ready", run;
    level.onList = nullptr;
    if (!run.sawTwo) return run.failure = "1-2: two boxes were never ready at once", run;
    run.stepFivePressWon = level.Press();
    run.wonSecond = run.stepFivePressWon || level.PlayToWin();
    if (!run.wonSecond) return run.failure = "1-2: not won", run;
  }
  // 1-3, step 7: no Done press until three boxes are ready.
  if (!session.Select(1, 3)) return run.failure = "no small level 1-3", run;
  {
    Level level(model);
    level.onList = [&run](int n) {
      if (n == 3) run.sawThree = true;
    };
    if (!level.Generate() || !level.PlayUntilReady(3))
      return run.failure = "1-3: stuck before three boxes were ready", run;
    if (!run.sawThree) return run.failure = "1-3: three boxes were never ready at once", run;
  }
  return run;
}

}  // namespace stowlark
