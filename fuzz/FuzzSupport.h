#pragma once
// Shared by the fuzz targets: quiet logging and reading a shipped file once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qor_fuzz {

/// Turns the log off (QOR_FUZZ_LOG=1 keeps it on the console, to see why an input fails). Messages
/// are still formatted, so that code is covered.
void Quiet();

/// The text of a file under the source tree ("content/input/maps.json"); empty when missing.
std::string SourceFile(std::string_view relative);

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Stops the run as a crash: a broken invariant is as much a finding as a sanitizer report.
[[noreturn]] void Fail(const char* what);

}  // namespace qor_fuzz
