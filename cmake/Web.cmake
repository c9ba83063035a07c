# The browser build's libraries. scripts/web builds SDL2, freetype, SDL2_ttf and Box2D from Debian's
# source packages into a prefix it passes as CMAKE_FIND_ROOT_PATH, and copies the header-only
# libraries (nlohmann-json, fmt) from Debian's packages into its include folder.
set(LEAPWAY_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(LEAPWAY_BUILD_BENCH OFF CACHE BOOL "" FORCE)

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
if(NOT TARGET SDL2::SDL2)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()
if(NOT TARGET SDL2_ttf::SDL2_ttf)
  add_library(SDL2_ttf::SDL2_ttf ALIAS SDL2_ttf::SDL2_ttf-static)
endif()

find_path(LEAPWAY_WEB_HEADERS nlohmann/json.hpp REQUIRED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${LEAPWAY_WEB_HEADERS})
# fmt compiled into each file that uses it: no library to build for the browser.
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt INTERFACE ${LEAPWAY_WEB_HEADERS})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

# Stand-ins for the C++20 pieces emscripten's standard library lacks, in every file of the game.
add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/src/platform/web/StandardLibraryGaps.h")
# The game's coroutines hand over to one another with tail calls (Chrome 112, Firefox 121, Safari 18.2 on).
add_compile_options(-mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-mtail-call)
