// The preferences store's file: whatever it holds loads (or is set aside), and what a store saves
// always reads back whole.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/prefs/PrefsStore.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

// A scratch folder per process; those of processes gone (libFuzzer ends without exit handlers) are
// swept when the next one starts.
const fs::path& Folder() {
  static const fs::path folder = [] {
    std::error_code ec;
    const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    const std::string prefix = "qor-fuzz-prefs-";
    for (const auto& entry : fs::directory_iterator(base, ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) != 0) continue;
      const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
      if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove_all(entry.path(), ec);
    }
    fs::path f = base / (prefix + std::to_string(::getpid()));
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qor_fuzz::Quiet();
  const fs::path file = Folder() / "prefs.json";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  {
    engine::PrefsStore store(file);
    const std::size_t loaded = store.size();
    store.SetString("fuzz", "1");
    if (!store.Save()) qor_fuzz::Fail("a loaded store could not be saved");
    engine::PrefsStore again(file);
    if (!again.backup().empty()) qor_fuzz::Fail("a saved store did not read back");
    if (again.GetString("fuzz") != "1") qor_fuzz::Fail("a saved key was lost");
    if (again.size() > loaded + 1) qor_fuzz::Fail("a saved store read back more keys than it held");
  }
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Folder(), ec)) fs::remove(entry.path(), ec);
  return 0;
}
