/*
 * Passes the path of one level file to a function on the page's Module, which stores it.
 */
#include "platform/web/KeptFiles.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, leapway_keep_level_file, (const char* path), { Module.leapwayKeepLevelFile(UTF8ToString(path)); });
// clang-format on

namespace platform::web {

void keepLevelFile(const std::string& path) { leapway_keep_level_file(path.c_str()); }

}  // namespace platform::web
