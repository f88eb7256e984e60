/*
 * Stateless helpers around a fuzz run: log switching, reading below QOR_SOURCE_DIR, and aborting
 * with a message on stderr.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"

namespace qor_fuzz {

void Quiet() {
  const char* verbose = std::getenv("QOR_FUZZ_LOG");
  // Only the first character counts, so "10" also keeps the log on; unset or empty turns it off.
  const bool on = verbose && *verbose == '1';
  engine::Log::SetConsole(on);
  engine::Log::SetLevel(on ? engine::LogLevel::Info : engine::LogLevel::Off);
}

std::string SourceFile(std::string_view relative) {
  std::ifstream in(std::string(QOR_SOURCE_DIR) + "/" + std::string(relative), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}

}  // namespace qor_fuzz
