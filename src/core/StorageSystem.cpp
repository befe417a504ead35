#include "core/StorageSystem.h"

#include <chrono>
#include <cwctype>
#include <locale>
#include <nlohmann/json.hpp>

#include "core/EncryptionHelper.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace stowlark {
namespace {

StorageSystem::PackageReader& Reader() {
  static StorageSystem::PackageReader reader;
  return reader;
}

bool ValidTableName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

// Decodes one UTF-8 sequence; invalid bytes read as U+FFFD.
char32_t NextCodePoint(const std::string& s, size_t& i) {
  auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

bool IsUnicodeLetterOrDigit(char32_t cp) {
  static const std::locale utf8 = [] {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
      try {
        return std::locale(name);
      } catch (...) {
      }
    }
    return std::locale::classic();
  }();
  if (cp > 0xFFFF && sizeof(wchar_t) < 4) return false;
  return std::isalnum(static_cast<wchar_t>(cp), utf8);
}

std::string TimeStamp() {
  return std::to_string(
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

}  // namespace

StorageSystem::StorageSystem() { engine::FileSystem::RemoveStaleTemporaries(engine::Paths::DataDir()); }

void StorageSystem::SetPackageReader(PackageReader reader) { Reader() = std::move(reader); }

std::optional<std::string> StorageSystem::LoadTableText(const std::string& fileName) {
  if (!ValidTableName(fileName)) return std::nullopt;
  const std::string relative = "tables/" + fileName + ".json";
  if (Reader()) return Reader()(relative);
  return engine::FileSystem::ReadFile(engine::Paths::AssetsDir() / relative);
}

std::optional<std::string> StorageSystem::LoadSaveText(const std::string& fileName) {
  const auto path = engine::Paths::DataFile(fileName + ".json");
  std::error_code ec;
  if (!engine::FileSystem::IsRegularFile(path) && !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
    engine::Log::Warning("***********************" + fileName + "存档文件不存在*********************");
    return std::nullopt;
  }
  engine::Log::Info("***********************" + fileName + "存档文件存在*********************");
  // A directory, FIFO or device in a save's place is never opened (a FIFO
  // would block the start); it goes aside so that the next save can be made.
  if (!engine::FileSystem::IsRegularFile(path)) {
    SetAsideCorrupt(fileName, "found " + engine::FileSystem::Describe(path) + " where the save belongs");
    return std::nullopt;
  }
  auto text = engine::FileSystem::ReadFile(path);
  if (!text) {
    SetAsideCorrupt(fileName, "cannot be read");
    return std::nullopt;
  }
  if (text->empty()) {
    SetAsideCorrupt(fileName, "the file is empty");
    return std::nullopt;
  }
  std::string error;
  auto plain = DecodeSaveText(*text, error);
  if (!plain) SetAsideCorrupt(fileName, error);
  return plain;
}

std::optional<std::string> StorageSystem::DecodeSaveText(const std::string& fileText, std::string& error) {
  if (!IsBase64String(fileText)) {
    engine::Log::Info("文件未加密，直接加载...");
    return fileText;
  }
  engine::Log::Info("文件已加密，正在解密...");
  try {
    auto plain = EncryptionHelper::Decrypt(fileText);
    if (!plain) error = "not valid Base64";
    if (plain) return plain;
  } catch (const std::exception& e) {
    error = e.what();
  }
  // Short plain JSON ("null", "true", "1234") also looks like Base64.
  if (Json::accept(fileText)) {
    engine::Log::Info("文件未加密，直接加载...");
    return fileText;
  }
  error = "holds " + std::to_string(fileText.size()) + " bytes that are neither an encrypted save nor JSON (" + error + ")";
  return std::nullopt;
}

void StorageSystem::SetAsideCorrupt(const std::string& fileName, const std::string& reason) {
  const auto path = engine::Paths::DataFile(fileName + ".json");
  // A unique name: two corrupt loads within one second keep both files.
  const std::string stem = path.filename().string() + ".corrupt-" + TimeStamp();
  auto aside = path.parent_path() / stem;
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
    aside = path.parent_path() / (stem + "-" + std::to_string(n));
  std::filesystem::rename(path, aside, ec);
  engine::Log::Error("save file " + fileName + " is corrupt (" + reason + "); moved aside as " +
                     aside.filename().string() + (ec ? " failed: " + ec.message() : ""));
}

bool StorageSystem::SaveText(const std::string& fileName, const std::string& jsonText) {
  return engine::FileSystem::WriteFileAtomic(engine::Paths::DataFile(fileName + ".json"),
                                             EncryptionHelper::Encrypt(jsonText), engine::FileSystem::KeepPrevious::Yes);
}

std::optional<std::string> StorageSystem::LoadPreviousSaveText(const std::string& fileName) {
  const auto path = engine::FileSystem::PreviousCopy(engine::Paths::DataFile(fileName + ".json"));
  if (!engine::FileSystem::IsRegularFile(path)) return std::nullopt;
  auto text = engine::FileSystem::ReadFile(path);
  if (!text || text->empty()) return std::nullopt;
  std::string error;
  auto plain = DecodeSaveText(*text, error);
  if (!plain) engine::Log::Error("save file " + fileName + ": the last good copy does not decode (" + error + ")");
  return plain;
}

bool StorageSystem::Flush() { return engine::FileSystem::FinishPending(); }

bool StorageSystem::SaveTableText(const std::string& fileName, const std::string& jsonText) {
  if (!ValidTableName(fileName)) return false;
  return engine::FileSystem::WriteFileAtomic(engine::Paths::AssetsDir() / "tables" / (fileName + ".json"),
                                             EncryptionHelper::Encrypt(jsonText));
}

bool StorageSystem::IsBase64String(const std::string& input) {
  // Length in UTF-16 code units, as the text is measured on the platform.
  size_t units = 0;
  bool allAllowed = true;
  for (size_t i = 0; i < input.size();) {
    char32_t cp = NextCodePoint(input, i);
    units += cp > 0xFFFF ? 2 : 1;
    if (cp == '+' || cp == '/' || cp == '=') continue;
    if (cp < 0x80) {
      if (!std::isalnum(static_cast<int>(cp))) allAllowed = false;
    } else if (!IsUnicodeLetterOrDigit(cp)) {
      allAllowed = false;
    }
  }
  if (units % 4 != 0) return false;
  if (units == 0) return true;
  return allAllowed;
}

}  // namespace stowlark
