/*
 * Keeps tables and saves as files and decides which version of each save the game starts from. The
 * first load of a save in the set reads all of them with their last good copies, picks versions
 * that belong together and serves each choice once; later loads read the disk. Saves made inside
 * an open change wait in a per-thread list and get one shared change number when it commits, while
 * a save outside a change gets its own number at once. Save text is wrapped in an envelope and
 * encrypted on the way out, and decoded and unwrapped on the way in.
 */
#include "core/StorageSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <cwctype>
#include <locale>
#include <mutex>
#include <nlohmann/json.hpp>

#include "core/EncryptionHelper.h"
#include "core/SaveEnvelope.h"
#include "core/SaveShapes.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace stowlark {
namespace {

// Empty until SetPackageReader installs a reader; while it is empty, LoadTableText reads from the
// assets folder.
StorageSystem::PackageReader& Reader() {
  static StorageSystem::PackageReader reader;
  return reader;
}

// Dots and slashes fail here, so a table name stays one plain file name inside the tables folder.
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
  // The lead byte tells how many bytes follow, and the mask below keeps its payload bits. For E5
  // AD 98, extra is 2 and the mask 0x0F, so cp runs 0x5, 0x16D, 0x5B58.
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  char32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks a sequence is not consumed, so the next call starts with it.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

bool IsUnicodeLetterOrDigit(char32_t cp) {
  // std::locale throws for a name the system does not have, so the next one is tried; the classic
  // locale is the last resort. The search runs once.
  static const std::locale utf8 = [] {
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
      try {
        return std::locale(name);
      } catch (...) {
      }
    }
    return std::locale::classic();
  }();
  // A two-byte wchar_t cannot hold such a code point, and the cast below would test a different
  // character.
  if (cp > 0xFFFF && sizeof(wchar_t) < 4) return false;
  return std::isalnum(static_cast<wchar_t>(cp), utf8);
}

// The saves whose versions are chosen together; other names load alone.
const char* const kSaves[] = {"PlayerData",       "SDKData",     "LevelData",           "TidyBox", "FitmentLevelData",
                              "FitmentActivityData", "FitmentData", "FitmentActivityBuildingData"};

bool IsSetSave(const std::string& name) {
  return std::find(std::begin(kSaves), std::end(kSaves), name) != std::end(kSaves);
}

// The number of the last change written to the data folder.
std::atomic<long long>& LastChange() {
  static std::atomic<long long> n{0};
  return n;
}

// The saves written in this thread's open change, stamped together when it
// commits.
struct PendingSave {
  std::string name;
  std::filesystem::path path;
  std::string json;
};
// One list per thread, so a commit on one thread does not write saves still being collected on
// another.
thread_local std::vector<PendingSave> pendingSaves;

// Gives all saves of one change the same number and the full list of names. With LastChange at 41,
// a change holding LevelData and TidyBox writes both with number 42 and both names, which lets a
// later start see that they belong together.
void WriteStamped(const std::vector<PendingSave>& saves) {
  const long long change = ++LastChange();
  std::vector<std::string> with;
  for (const auto& p : saves) with.push_back(p.name);
  for (const auto& p : saves)
    engine::FileSystem::WriteFileAtomic(p.path, EncryptionHelper::Encrypt(WrapSave(change, with, p.json)),
                                        engine::FileSystem::KeepPrevious::Yes);
}

// Called from both ChooseVersions and SaveText; a second hook would be a lasting duplicate, so it
// is added once per process.
void InstallCommitHook() {
  static std::once_flag once;
  std::call_once(once, [] {
    engine::FileSystem::AddCommitHook([](bool committing) {
      // The list is emptied whether or not the change commits, so saves of an abandoned change
      // cannot slip into the next one.
      auto saves = std::move(pendingSaves);
      pendingSaves.clear();
      if (committing && !saves.empty()) WriteStamped(saves);
    });
  });
}

// Guards the list of restored names, which is shared by all instances.
std::mutex& RestoredMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::string>& Restored() {
  static std::vector<std::string> names;
  return names;
}

// Gives -1 when the row count is unknown: the table is missing, does not parse or is not an array.
// Parsing runs without exceptions, and a failed parse yields a value that is not an array.
int TableRows(StorageSystem& storage, const std::string& table) {
  const auto text = storage.LoadTableText(table);
  if (!text) return -1;
  const Json json = Json::parse(*text, nullptr, false);
  return json.is_array() ? static_cast<int>(json.size()) : -1;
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
  // An installed reader answers alone; a table it does not find is not looked for in the assets
  // folder.
  if (Reader()) return Reader()(relative);
  return engine::FileSystem::ReadFile(engine::Paths::AssetsDir() / relative);
}

// Fills in the state of a save's current file and of its last good copy. Each check that fails
// leaves its reason in why and returns early, so usable is set only after decoding, unwrapping and
// the shape check have all been passed.
SaveFileVersions StorageSystem::ReadVersions(const std::string& name, const SaveTableSizes& sizes) {
  SaveFileVersions out;
  out.name = name;
  const auto path = engine::Paths::DataFile(name + ".json");
  auto read = [&](const std::filesystem::path& file, SaveVersion& v, bool isCurrent) {
    struct stat st {};
    // lstat looks at a link itself, so a broken link counts as present and is reported rather than
    // taken for a missing save.
    if (::lstat(file.c_str(), &st) != 0 && !engine::FileSystem::IsRegularFile(file)) return;
    v.present = true;
    if (!engine::FileSystem::IsRegularFile(file)) {
      v.why = "found " + engine::FileSystem::Describe(file) + " where the save belongs";
      return;
    }
    auto text = engine::FileSystem::ReadFile(file);
    if (!text) {
      // ReadFile gives no cause, so the file is opened again just to get errno. If this open
      // succeeds, the failure lay in reading and is given as EIO.
      const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      const int err = fd < 0 ? errno : EIO;
      if (fd >= 0) ::close(fd);
      v.why = std::string("cannot be read (") + std::strerror(err) + ")";
      // Only the current file marks the name as unreadable, and the insert makes the report happen
      // once. From then on SaveText refuses this name.
      if (isCurrent && unreadable_.insert(name).second) {
        engine::Log::Error("save file " + name + " " + v.why + "; it is kept and not written over");
        engine::FileSystem::ReportFailure(err, "save file " + name + " cannot be read");
      }
      return;
    }
    if (text->empty()) {
      v.why = "the file is empty";
      return;
    }
    std::string error;
    auto plain = DecodeSaveText(*text, error);
    if (!plain) {
      v.why = error;
      return;
    }
    Json data;
    auto envelope = UnwrapSave(*plain, data, error);
    if (!envelope) {
      v.why = error;
      return;
    }
    v.parsed = true;
    v.change = envelope->change;
    v.with = std::move(envelope->with);
    if (data.is_null()) {
      // Taken back so that ChooseVersions moves a current file holding null aside, as it does with
      // one that cannot be decoded.
      v.parsed = false;
      v.why = "holds null instead of records";
      return;
    }
    // An array without records can still be usable; the flag is kept for the emptied-file test
    // below.
    v.empty = data.is_array() && data.empty();
    v.data = data.dump();
    v.why = SaveShapeDamage(name, data, sizes);
    v.usable = v.why.empty();
  };
  read(path, out.current, true);
  read(engine::FileSystem::PreviousCopy(path), out.previous, false);
  // This build stamps every save it writes: no records, bare, over a
  // stamped copy is a file emptied by something else.
  if (out.current.usable && out.current.empty && out.current.change == 0 && out.previous.change > 0) {
    // parsed stays true, so this file is moved aside only if the last good copy is chosen over it.
    out.current.usable = false;
    out.current.why = "was emptied (no records, without the change stamp its last copy has)";
  }
  return out;
}

void StorageSystem::ChooseVersions() {
  // Set before any file is read, so the choice runs at most once per instance.
  chosen_ = true;
  InstallCommitHook();
  SaveTableSizes sizes;
  sizes.codes = TableRows(*this, "SDKConfig");
  sizes.levels = TableRows(*this, "LevelConfig");
  sizes.sets = TableRows(*this, "FitmentLevelConfig");
  sizes.activities = TableRows(*this, "FitmentActivityConfig");
  std::vector<SaveFileVersions> all;
  long long last = 0;
  for (const char* name : kSaves) {
    all.push_back(ReadVersions(name, sizes));
    // The highest number on any copy, current or previous. If the files carry 7, 5 and 9, the next
    // write gets 10, so numbers keep rising across restarts.
    last = std::max({last, all.back().current.change, all.back().previous.change});
    versions_[name] = all.back();
  }
  LastChange() = last;
  choice_ = ChooseSaveVersions(all);

  std::vector<PendingSave> rewrite;
  for (const auto& [name, c] : choice_) {
    const auto& v = versions_[name];
    if (!c.note.empty()) engine::Log::Warning("save file " + name + ": " + c.note);
    // A current file that cannot be decoded goes aside (kept for a look);
    // one that parses but is damaged is only replaced.
    if (v.current.present && !v.current.parsed && !unreadable_.count(name))
      SetAsideCorrupt(name, v.current.why);
    if (c.choice != SaveChoice::Previous) continue;
    engine::Log::Warning("save file " + name + ": using its last good copy");
    // The good copy is still served from memory, but the unreadable file stays where it is:
    // nothing is written back and the name is not listed as restored.
    if (unreadable_.count(name)) continue;
    // Damaged current files are moved aside first, so the good copy stays
    // the last good copy.
    if (v.current.parsed && !v.current.usable) SetAsideCorrupt(name, v.current.why);
    rewrite.push_back({name, engine::Paths::DataFile(name + ".json"), v.previous.data});
    std::lock_guard<std::mutex> lock(RestoredMutex());
    Restored().push_back(name);
  }
  if (!rewrite.empty()) {
    // Written back as one change: the rolled-back set is the state from now.
    engine::FileSystem::Change change;
    // Queued while the change is open, so the commit hook stamps the whole set with one number.
    for (const auto& r : rewrite) pendingSaves.push_back(r);
  }
}

std::vector<std::string> StorageSystem::TakeRestoredSaves() {
  std::lock_guard<std::mutex> lock(RestoredMutex());
  // The exchange leaves an empty list, so a restored name is handed out once.
  return std::exchange(Restored(), {});
}

std::optional<std::string> StorageSystem::LoadSaveText(const std::string& fileName) {
  const auto path = engine::Paths::DataFile(fileName + ".json");
  // A save queued in this thread's open change is not on disk yet, so its text is returned from
  // the list; reading the file would give the older state.
  for (const auto& p : pendingSaves)
    if (p.name == fileName && p.path == path) return p.json;
  if (IsSetSave(fileName)) {
    if (!chosen_) ChooseVersions();
    // The chosen version serves the first load; later loads read the disk.
    const auto it = choice_.find(fileName);
    if (it != choice_.end()) {
      const SaveChoice choice = it->second.choice;
      // Dropped after one use. SaveText drops it too, so a choice made at the start cannot hide a
      // newer save.
      choice_.erase(it);
      const auto& v = versions_[fileName];
      switch (choice) {
        case SaveChoice::Current:
        // A damaged current file is still served when that was the choice, for want of a better
        // version.
        case SaveChoice::DamagedCurrent: return v.current.data;
        case SaveChoice::Previous: return v.previous.data;
        case SaveChoice::None: return std::nullopt;
      }
    }
  }
  std::error_code ec;
  // symlink_status does not follow links, so a broken link is not reported as a missing save and
  // goes on to the checks below.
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
  if (!plain) {
    SetAsideCorrupt(fileName, error);
    return plain;
  }
  Json data;
  // Text that does not unwrap is passed on unchanged, so the caller's own parse finds the fault
  // and sets the file aside.
  return UnwrapSave(*plain, data, error) ? data.dump() : *plain;
}

std::optional<std::string> StorageSystem::DecodeSaveText(const std::string& fileText, std::string& error) {
  // Plain JSON records fail this test by their brackets and quotes, whatever their length.
  if (!IsBase64String(fileText)) {
    engine::Log::Info("文件未加密，直接加载...");
    return fileText;
  }
  engine::Log::Info("文件已加密，正在解密...");
  try {
    // Failed decryption either returns nothing or throws; both leave a reason in error and go on
    // to the JSON test.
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
  // Renamed here, not through a change: after the writes handed over.
  engine::FileSystem::WaitForWrites();
  const auto path = engine::Paths::DataFile(fileName + ".json");
  // A unique name: two corrupt loads within one second keep both files.
  const std::string stem = path.filename().string() + ".corrupt-" + TimeStamp();
  auto aside = path.parent_path() / stem;
  std::error_code ec;
  // Counts up from 2 until the name is free: X.json.corrupt-1000, then X.json.corrupt-1000-2.
  // Broken links count as taken as well.
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
    aside = path.parent_path() / (stem + "-" + std::to_string(n));
  // With ec the rename does not throw; a failure is only added to the log line, and the file then
  // stays in place.
  std::filesystem::rename(path, aside, ec);
  engine::Log::Error("save file " + fileName + " is corrupt (" + reason + "); moved aside as " +
                     aside.filename().string() + (ec ? " failed: " + ec.message() : ""));
}

bool StorageSystem::SaveText(const std::string& fileName, const std::string& jsonText) {
  const auto path = engine::Paths::DataFile(fileName + ".json");
  // Tested before anything is queued or numbered, so a refused save leaves the pending list and
  // the change counter as they were.
  if (unreadable_.count(fileName)) {
    engine::Log::Error("save file " + fileName + " is not saved: the file there cannot be read and is kept");
    return false;
  }
  // From now on the file on disk is what this save loads.
  choice_.erase(fileName);
  InstallCommitHook();
  if (engine::FileSystem::InChange()) {
    // A second save of the same file within one change replaces the queued text, so only the last
    // state is written.
    auto it = std::find_if(pendingSaves.begin(), pendingSaves.end(), [&](const PendingSave& p) { return p.path == path; });
    if (it != pendingSaves.end()) it->json = jsonText;
    else pendingSaves.push_back({fileName, path, jsonText});
    // Here true means queued; the write happens at commit, and its outcome does not reach this
    // caller.
    return true;
  }
  // Outside a change the save is a set of one: it takes its own number and lists just its own
  // name.
  const long long change = ++LastChange();
  return engine::FileSystem::WriteFileAtomic(path, EncryptionHelper::Encrypt(WrapSave(change, {fileName}, jsonText)),
                                             engine::FileSystem::KeepPrevious::Yes);
}

// Reads the last good copy through the same decoding as the current file, but leaves it in place
// when it is bad. An empty copy counts as none.
std::optional<std::string> StorageSystem::LoadPreviousSaveText(const std::string& fileName) {
  const auto path = engine::FileSystem::PreviousCopy(engine::Paths::DataFile(fileName + ".json"));
  if (!engine::FileSystem::IsRegularFile(path)) return std::nullopt;
  auto text = engine::FileSystem::ReadFile(path);
  if (!text || text->empty()) return std::nullopt;
  std::string error;
  auto plain = DecodeSaveText(*text, error);
  if (!plain) {
    engine::Log::Error("save file " + fileName + ": the last good copy does not decode (" + error + ")");
    return plain;
  }
  Json data;
  return UnwrapSave(*plain, data, error) ? data.dump() : *plain;
}

bool StorageSystem::Flush() { return engine::FileSystem::FinishPending(); }

bool StorageSystem::SaveTableText(const std::string& fileName, const std::string& jsonText) {
  if (!ValidTableName(fileName)) return false;
  // Tables are encrypted without an envelope, as change numbers concern saves alone.
  return engine::FileSystem::WriteFileAtomic(engine::Paths::AssetsDir() / "tables" / (fileName + ".json"),
                                             EncryptionHelper::Encrypt(jsonText));
}

bool StorageSystem::IsBase64String(const std::string& input) {
  // Length in UTF-16 code units, as the text is measured on the platform.
  size_t units = 0;
  bool allAllowed = true;
  for (size_t i = 0; i < input.size();) {
    char32_t cp = NextCodePoint(input, i);
    // Code points above 0xFFFF take two UTF-16 units. Four Chinese characters are 4 units although
    // they take 12 bytes, so they pass the length test by units.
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
