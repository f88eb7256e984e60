# Precompiled headers for the headers nearly every file includes: the standard library, fmt, glm,
# nlohmann/json and the engine's core (log, objects, type registry); the game adds its fighter and
# level headers. Off by default: on a sample of the game's files it saved about 14 % of the compile
# time, but each precompiled header is 130-170 MB with debug info, ccache cannot share objects
# between checkouts built with one (the header holds the checkout's paths), and CMake marks it a
# system header, so warnings inside the headers it holds are not shown.
option(QOR_PCH "Precompile the most included headers" OFF)

set(QOR_PCH_HEADERS "${QOR_GENERATED_DIR}/BuildPaths.h"
  <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional> <set> <sstream> <string>
  <string_view> <unordered_map> <utility> <vector>
  <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtc/type_ptr.hpp> <nlohmann/json.hpp>
  "${CMAKE_SOURCE_DIR}/engine/base/Log.h" "${CMAKE_SOURCE_DIR}/engine/scene/Object.h"
  "${CMAKE_SOURCE_DIR}/engine/reflect/TypeRegistry.h")

if(QOR_PCH AND CCACHE_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # ccache hashes the precompiled header itself instead of its sources (the sloppiness it needs is set
  # with the launcher).
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
endif()

# qor_precompile(target [REUSE_FROM other] [HEADERS extra...]): the target's C++ files start from
# the shared precompiled header (or from another target's, when the compile options are the same).
function(qor_precompile target)
  if(NOT QOR_PCH)
    return()
  endif()
  cmake_parse_arguments(arg "" "REUSE_FROM" "HEADERS" ${ARGN})
  # gcc 12 reports false out-of-bounds copies inside std::string when it comes from a precompiled
  # header (the same compiler bug as -Wrestrict in the top-level CMakeLists.txt).
  target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  # The checkout's paths (engine/CMakeLists.txt) come first, from the precompiled header.
  set_property(TARGET ${target} PROPERTY QOR_PCH_PATHS ON)
  if(arg_REUSE_FROM)
    target_precompile_headers(${target} REUSE_FROM ${arg_REUSE_FROM})
  else()
    target_precompile_headers(${target} PRIVATE ${QOR_PCH_HEADERS} ${arg_HEADERS})
  endif()
endfunction()
