/*
 * Holds the preferences in a sorted map between one load and later saves. The constructor loads
 * the file, the setters change only the map and mark it dirty, and Save writes the whole map to a
 * temporary file and renames it over the target. Load also settles whether saving is allowed: when
 * it clears writable_, nothing sets it again, so each later Save on that object is refused.
 */
#include "engine/prefs/PrefsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/base/Log.h"

namespace engine {
namespace {

// One hook shared by all stores of the process.
std::function<bool()>& BeforeRenameHook() {
  static std::function<bool()> hook;
  return hook;
}

// Reads errno, so call it before anything that may change errno.
std::string ErrnoText() { return std::strerror(errno); }

// A write may take fewer bytes than asked: of 10 bytes, if 4 go out, the next round asks for 6
// from offset 4. On false, errno still holds the cause.
bool WriteAll(int fd, const std::string& data) {
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A folder that cannot be opened is passed over: the new file is already in place by then.
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// UTC, to the second; two calls within one second give the same text, which is why SetAside may
// add a number.
std::string TimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

void PrefsStore::SetBeforeRenameHookForTests(std::function<bool()> hook) { BeforeRenameHook() = std::move(hook); }

PrefsStore::PrefsStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

bool PrefsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string PrefsStore::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
  auto it = values_.find(key);
  // Writing an equal value falls through to the return and leaves the store clean.
  if (it == values_.end()) values_.emplace(std::string(key), std::string(value));
  else if (it->second != value) it->second = std::string(value);
  else return;
  dirty_ = true;
}

bool PrefsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  values_.erase(it);
  dirty_ = true;
  return true;
}

void PrefsStore::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

void PrefsStore::Load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;  // first run
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    // Unreadable (permissions, I/O): never overwrite what we could not read.
    writable_ = false;
    Log::Errorf("Preferences: cannot read {}; settings will not be saved this run", file_.string());
    return;
  }
  // A zero-length file ends up here too: empty text is not valid JSON, so it is set aside.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return SetAside("it is not valid JSON");
  if (!doc.is_object()) return SetAside("it is not a JSON object");
  // All values are checked before the first is stored, so a file is taken whole or not at all.
  for (auto& [key, value] : doc.items())
    if (!value.is_string()) return SetAside("the value of \"" + key + "\" is not a string");
  for (auto& [key, value] : doc.items()) values_.emplace(key, value.get<std::string>());
}

void PrefsStore::SetAside(const std::string& why) {
  values_.clear();
  std::filesystem::path backup = file_;
  backup += ".corrupt-" + TimeStamp();
  std::error_code ec;
  // The first try has no number, then come "-1", "-2" and so on.
  for (int n = 1; std::filesystem::exists(backup, ec); ++n) {  // never replace an earlier backup
    backup = file_;
    backup += ".corrupt-" + TimeStamp() + "-" + std::to_string(n);
  }
  std::filesystem::rename(file_, backup, ec);
  // The damaged file is still at its old path, so saving is turned off to keep it from being
  // overwritten.
  if (ec) {
    writable_ = false;
    Log::Errorf("Preferences: {} is corrupt ({}) and could not be kept aside ({}); settings will not be saved this run",
                file_.string(), why, ec.message());
    return;
  }
  // writable_ stays true here: the old path is now free, and the next Save creates a new file
  // there.
  backup_ = backup;
  Log::Errorf("Preferences: {} is corrupt ({}); kept as {} and starting with empty preferences", file_.string(), why,
              backup.string());
}

bool PrefsStore::Save() {
  if (!writable_) {
    Log::Errorf("Preferences: not saving over {}, which could not be read", file_.string());
    return false;
  }
  // Started as an object so that an empty map is written as {}. A default json value would be
  // written as null, which Load rejects.
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  // Invalid UTF-8 becomes U+FFFD rather than failing the whole save.
  const std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";

  // The result is not looked at; if the folder is missing, creating the temporary file fails below
  // and is logged.
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  // A temporary name of this save's own: two runs saving the same user's file at once (two games
  // side by side) each rename a whole file into place, and the later one wins.
  std::string tmpName = file_.string() + ".tmp-XXXXXX";
  // Replaces the X's in tmpName with the name chosen, so tmp is copied from it only afterwards.
  // The file lies in the target's folder, which keeps the rename within one folder.
  const int fd = ::mkostemp(tmpName.data(), O_CLOEXEC);  // mode 0600
  const std::filesystem::path tmp = tmpName;
  if (fd < 0) {
    Log::Errorf("Preferences: cannot write {}: {}", tmp.string(), ErrnoText());
    return false;
  }
  // Synced before the rename; otherwise a crash could leave the new name on contents that never
  // reached the disk.
  const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  // Fetched before close, which may change errno.
  const std::string writeError = written ? "" : ErrnoText();
  ::close(fd);
  if (!written) {
    Log::Errorf("Preferences: writing {} failed: {}", tmp.string(), writeError);
    std::filesystem::remove(tmp, ec);
    return false;
  }
  // Stopping here leaves the temporary file behind and the store dirty, as nothing is tidied up
  // after a crash either.
  if (auto& hook = BeforeRenameHook(); hook && !hook()) {
    Log::Errorf("Preferences: save of {} interrupted before the rename", file_.string());
    return false;
  }
  if (::rename(tmp.c_str(), file_.c_str()) != 0) {
    Log::Errorf("Preferences: cannot replace {}: {}", file_.string(), ErrnoText());
    std::filesystem::remove(tmp, ec);
    return false;
  }
  SyncFolder(file_.has_parent_path() ? file_.parent_path() : std::filesystem::path("."));
  // Only a completed save gets here; after a failed one the store stays dirty and Save can be
  // called again.
  dirty_ = false;
  return true;
}

}  // namespace engine
