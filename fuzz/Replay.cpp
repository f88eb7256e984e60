// Replays saved inputs through a fuzz target's entry function (the gcc builds have no libFuzzer):
// every file named, or in a folder named, is fed once. `--known LIST` skips the inputs listed there
// (lines "<target>/<file>  # why"), which wait on a fix elsewhere.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

namespace {

std::set<std::string> ReadKnown(const fs::path& list) {
  std::set<std::string> known;
  std::ifstream in(list);
  for (std::string line; std::getline(in, line);) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    if (std::string entry; words >> entry) known.insert(entry);
  }
  return known;
}

}  // namespace

int main(int argc, char** argv) {
  std::set<std::string> known;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--known" && i + 1 < argc) {
      known = ReadKnown(argv[++i]);
      continue;
    }
    std::error_code ec;
    if (fs::is_directory(arg, ec)) {
      for (const auto& e : fs::directory_iterator(arg))
        if (e.is_regular_file() && e.path().filename().string()[0] != '.') files.push_back(e.path());
    } else if (fs::exists(arg, ec)) {
      files.emplace_back(arg);
    } else {
      std::printf("replay: %s does not exist (nothing saved there yet)\n", arg.c_str());
    }
  }
  std::sort(files.begin(), files.end());
  int ran = 0, skipped = 0;
  for (const fs::path& f : files) {
    const std::string id = f.parent_path().filename().string() + "/" + f.filename().string();
    if (known.count(id)) {
      std::printf("replay: %s skipped (known, its fix is pending)\n", id.c_str());
      ++skipped;
      continue;
    }
    std::ifstream in(f, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::printf("replay: %s\n", id.c_str());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ++ran;
  }
  std::printf("replay: %d inputs ran, %d known skipped\n", ran, skipped);
  return 0;
}
