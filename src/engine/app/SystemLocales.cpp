/*
 * Copies SDL's locale list, which ends at an entry with a null language, into strings of our own,
 * then frees it.
 */
#include "engine/app/SystemLocales.h"

#include <SDL.h>

namespace engine {

std::vector<std::string> SystemLocales() {
  std::vector<std::string> out;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return out;
  for (const SDL_Locale* l = locales; l->language; ++l)
    out.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
  SDL_free(locales);
  return out;
}

}  // namespace engine
