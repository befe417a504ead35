/*
 * Holds one process-wide route and hands each offer to it.
 */
#include "core/AdvertRouting.h"

#include <string>

#include "engine/platform/Log.h"

namespace stowlark {
namespace {
// Built on first use, so setting a route works even during another file's static initialisation.
AdvertRouting::Route& CurrentRoute() {
  static AdvertRouting::Route route;
  return route;
}
}  // namespace

void AdvertRouting::Offer(AwardType type, int fitmentLevelID, int payBoxID) {
  // A copy: the route may replace itself while it runs.
  auto route = CurrentRoute();
  // Checked here because calling an empty std::function throws.
  if (!route) {
    engine::Log::Warning(std::string("advert offer without a route: ") + AwardTypeName(type));
    return;
  }
  route(type, fitmentLevelID, payBoxID);
}

void AdvertRouting::SetRoute(Route route) { CurrentRoute() = std::move(route); }

bool AdvertRouting::HasRoute() { return static_cast<bool>(CurrentRoute()); }

}  // namespace stowlark
