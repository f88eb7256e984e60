# qor_unity_batches(target [SHARED files...]): with QOR_UNITY_BUILD, the target's files are put in
# batches that keep apart the files whose private names clash. Two files that each define the same
# name in an anonymous namespace or as a static (small helpers such as IsCpu, Playing, Plug, Wait;
# test fixtures) cannot share a unity batch; scripts/unity-clashes reads the sources and places each
# such file in a nearby batch that holds no file it clashes with, so every file is still compiled
# in a batch. SHARED files are in several targets of one folder (the test programs' support): they
# go in each target's first batch. A clash the script misses shows as a "redefinition" or
# "ambiguous" error in a Unity/unity_<n>_cxx.cxx file: rename the helper. The batches are worked
# out when CMake runs, so a helper added to a file takes effect at the next configure.
function(qor_unity_batches target)
  if(NOT QOR_UNITY_BUILD)
    return()
  endif()
  cmake_parse_arguments(arg "" "" "SHARED" ${ARGN})
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(arg_SHARED)
    list(REMOVE_ITEM sources ${arg_SHARED})
    set_source_files_properties(${arg_SHARED} PROPERTIES UNITY_GROUP 0)
  endif()
  execute_process(
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/unity-clashes --batches ${QOR_UNITY_BATCH_SIZE} ${sources}
    OUTPUT_VARIABLE placed RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scripts/unity-clashes could not batch the files of ${target}")
  endif()
  string(REPLACE "\n" ";" placed "${placed}")
  foreach(line ${placed})
    string(REGEX MATCH "^([0-9]+) (.*)$" _ "${line}")
    set_source_files_properties(${CMAKE_MATCH_2} PROPERTIES UNITY_GROUP ${CMAKE_MATCH_1})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()
# A change to the script places the files anew.
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/scripts/unity-clashes)
