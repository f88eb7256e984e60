# Writes a C++ source that holds a text file's bytes, so shipped data and its built-in fallback are
# one file and cannot drift. Run as a script:
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DNAMESPACE=<ns> -DFUNCTION=<name> -P EmbedText.cmake
# The source defines `std::string_view <ns>::<name>()`.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" hex_length)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
# Lines of 16 bytes, so the file stays readable in an editor (CMake regexes have no {n}).
set(sixteen "")
foreach(i RANGE 15)
  string(APPEND sixteen "'[^']+',")
endforeach()
string(REGEX REPLACE "(${sixteen})" "\\1\n    " bytes "${bytes}")
math(EXPR size "${hex_length} / 2")
set(content "// Generated from ${INPUT} at build time; do not edit.
#include <string_view>

namespace ${NAMESPACE} {
namespace {
constexpr char kBytes[] = {
    ${bytes}'\\0'};
}  // namespace

std::string_view ${FUNCTION}() { return std::string_view(kBytes, ${size}); }

}  // namespace ${NAMESPACE}
")
# Only touch the output when it changes, so nothing rebuilds for nothing.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
  if(old STREQUAL content)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${content}")
