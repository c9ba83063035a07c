/*
 * Hooks into the store's file writes and passes each written file to the page under its bare file
 * name.
 */
#include "platform/web/WebFiles.h"

#include <emscripten.h>

#include "platform/PreferenceStore.h"
#include "platform/content/JsonText.h"

// clang-format off
EM_JS(void, leapway_files_put, (const char* name, const char* text), {
  Module.leapwayFiles.put(UTF8ToString(name), UTF8ToString(text));
});
// clang-format on

namespace platform::web {

void keepFilesInBrowser(PreferenceStore& store) {
  store.setAfterFileWrite([](const std::filesystem::path& file) {
    FileText read = readWholeFile(file);
    // A file that cannot be read back is skipped, so the page is not given an empty text for it.
    if (read.error.empty()) leapway_files_put(file.filename().c_str(), read.text.c_str());
  });
}

}  // namespace platform::web
