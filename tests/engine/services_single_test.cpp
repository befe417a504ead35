// The engine's services and the architecture root exist once per process:
// none can be made or copied beside its accessor's instance.
#include <type_traits>

#include "engine/audio/AudioService.h"
#include "engine/panels/PanelService.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/TweenManager.h"

namespace {

template <typename T>
constexpr bool kMadeOnlyByItsAccessor = !std::is_default_constructible_v<T> && !std::is_copy_constructible_v<T> &&
                                        !std::is_copy_assignable_v<T> && !std::is_move_constructible_v<T>;

static_assert(kMadeOnlyByItsAccessor<engine::AudioService>);
static_assert(kMadeOnlyByItsAccessor<engine::PanelService>);
static_assert(kMadeOnlyByItsAccessor<engine::Scheduler>);
static_assert(kMadeOnlyByItsAccessor<engine::TweenManager>);

}  // namespace
