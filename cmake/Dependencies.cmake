# Every library the engine uses, gathered behind one interface target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(pugixml REQUIRED)
find_package(CLI11 REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenAL REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(UTF8PROC REQUIRED IMPORTED_TARGET libutf8proc)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)

find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIB ${lib} REQUIRED)
endforeach()

# Dear ImGui ships as sources plus a shared core library; its SDL2 and OpenGL3 back ends are
# compiled here.
find_path(IMGUI_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui REQUIRED)
find_library(IMGUI_LIB NAMES libimgui.a imgui REQUIRED)
set(IMGUI_BACKEND_DIR /usr/share/doc/libimgui-dev/examples/backends)
add_library(qor_imgui_backends STATIC
  ${IMGUI_BACKEND_DIR}/imgui_impl_sdl.cpp
  ${IMGUI_BACKEND_DIR}/imgui_impl_opengl3.cpp)
target_include_directories(qor_imgui_backends SYSTEM PUBLIC ${IMGUI_INCLUDE_DIR} ${IMGUI_INCLUDE_DIR}/backends)
target_link_libraries(qor_imgui_backends PUBLIC ${IMGUI_LIB} PkgConfig::SDL2 ${CMAKE_DL_LIBS})
set_target_properties(qor_imgui_backends PROPERTIES UNITY_BUILD OFF)  # sources not ours

add_library(qor_deps INTERFACE)
target_include_directories(qor_deps SYSTEM INTERFACE ${RECAST_INCLUDE_DIR} /usr/include/stb)
target_link_libraries(qor_deps INTERFACE
  glm::glm nlohmann_json::nlohmann_json spdlog::spdlog fmt::fmt pugixml::pugixml CURL::libcurl
  ${OPENAL_LIBRARY} PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::EPOXY PkgConfig::FREETYPE
  PkgConfig::BULLET PkgConfig::UTF8PROC PkgConfig::SNDFILE
  ${RECAST_DetourTileCache_LIB} ${RECAST_DetourCrowd_LIB} ${RECAST_Detour_LIB} ${RECAST_Recast_LIB}
  qor_imgui_backends Threads::Threads)
target_include_directories(qor_deps SYSTEM INTERFACE ${OPENAL_INCLUDE_DIR})
target_compile_definitions(qor_deps INTERFACE GLM_ENABLE_EXPERIMENTAL)
