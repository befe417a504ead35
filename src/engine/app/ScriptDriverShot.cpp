#include <SDL_image.h>

#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/app/ScriptDriver.h"

namespace engine {
namespace {

// An SDL stream that appends to a string: the picture is encoded in memory
// first, so that a write error of the file itself is seen (libpng's writes
// through a file stream are not checked to the end).
size_t AppendToString(SDL_RWops* context, const void* data, size_t size, size_t count) {
  auto* out = static_cast<std::string*>(context->hidden.unknown.data1);
  out->append(static_cast<const char*>(data), size * count);
  return count;
}

int CloseStream(SDL_RWops* context) {
  SDL_FreeRW(context);
  return 0;
}

}  // namespace

bool ScriptDriver::WriteShot(SDL_Surface& surface, const std::string& file, std::string& why) {
  std::string png;
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) {
    why = SDL_GetError();
    return false;
  }
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &png;
  stream->write = AppendToString;
  stream->close = CloseStream;
  if (IMG_SavePNG_RW(&surface, stream, 1) != 0 || png.empty()) {
    why = std::string("the picture cannot be encoded: ") + SDL_GetError();
    return false;
  }
  errno = 0;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  out.close();
  if (!out) {
    why = errno ? std::strerror(errno) : "write failed";
    return false;
  }
  return true;
}

}  // namespace engine
