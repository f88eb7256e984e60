// The preferences store's file: whatever it holds loads (or is set aside), and what a store saves
// always reads back whole.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/prefs/PrefsStore.h"
#include "fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path shm = "/dev/shm";
    std::error_code ec;
    fs::path base = fs::is_directory(shm, ec) ? shm : fs::temp_directory_path();
    fs::path f = base / ("qor-fuzz-prefs-" + std::to_string(::getpid()));
    fs::create_directories(f);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(Folder(), ignored);
    });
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
