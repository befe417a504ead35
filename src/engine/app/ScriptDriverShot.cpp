#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/app/ScriptDriver.h"
#include "engine/app/ScriptHost.h"

namespace engine {

// The host writes its picture into a private temporary file first, then
// the bytes are copied to the file named with every write checked to the
// end: an image library's writes through a file stream are not (a shot to
// /dev/full "succeeded").
bool ScriptDriver::WriteShot(ScriptHost& host, const std::string& file, std::string& why) {
  static std::atomic<unsigned> counter{0};
  std::error_code ec;
  const auto temp = std::filesystem::temp_directory_path(ec) /
                    ("stowlark-shot-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".png");
  struct Remove {
    std::filesystem::path p;
    ~Remove() {
      std::error_code e;
      std::filesystem::remove(p, e);
    }
  } removeTemp{temp};
  if (ec || !host.SaveShot(temp.string())) {
    why = "the picture cannot be made";
    return false;
  }
  std::ifstream in(temp, std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (png.empty()) {
    why = "the picture cannot be made";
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
