#pragma once
// Reading files in the tests and the benchmarks: any file's text, and the files under tests/data/
// (input scripts, recorded plays, generator inputs).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qortest {

/// The bytes of `path` as text; empty when it cannot be read (`found`, when given, says whether it
/// could).
inline std::string FileText(const std::filesystem::path& path, bool* found = nullptr) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (found) *found = in.is_open() && (in.good() || in.eof());
  return text.str();
}

/// tests/data/`name` in the checkout.
inline std::filesystem::path TestDataPath(const std::string& name) {
  return std::filesystem::path(QOR_SOURCE_DIR) / "tests" / "data" / name;
}

/// The text of tests/data/`name` (see FileText).
inline std::string TestDataText(const std::string& name, bool* found = nullptr) {
  return FileText(TestDataPath(name), found);
}

}  // namespace qortest
