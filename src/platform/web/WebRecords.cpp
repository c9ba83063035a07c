#include "platform/web/WebRecords.h"

#include <emscripten.h>

#include <cmath>
#include <limits>
#include <variant>

#include "platform/PreferenceStore.h"

// clang-format off
EM_JS(void, leapway_records_put, (const char* key, int isFloat, double value, int greater), {
  Module.leapwayRecords.put(UTF8ToString(key), isFloat ? "float" : "int", value, greater ? "greater" : "last");
});
// clang-format on

namespace {

platform::PreferenceStore* g_store = nullptr;  // the game's, for as long as the page lives

}  // namespace

// Another tab's value for `key`, as the browser's storage holds it.
extern "C" EMSCRIPTEN_KEEPALIVE void leapway_records_arrived(const char* key, int isFloat, double value) {
  if (!g_store || !std::isfinite(value)) return;
  if (isFloat) return g_store->takeFromElsewhere(key, static_cast<float>(value));
  if (value != std::floor(value) || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return;
  g_store->takeFromElsewhere(key, static_cast<int>(value));
}

// The browser's storage was cleared under the game: everything the game holds is written there again.
extern "C" EMSCRIPTEN_KEEPALIVE void leapway_records_write_all_again() {
  if (g_store) g_store->writeAllAgain();
}

namespace platform::web {

void keepRecordsInBrowser(PreferenceStore& store) {
  g_store = &store;
  store.setAfterWrite([](const std::vector<PreferenceStore::Written>& written) {
    for (const auto& w : written) {
      const bool isFloat = std::holds_alternative<float>(w.value);
      const double value = isFloat ? static_cast<double>(std::get<float>(w.value)) : std::get<int>(w.value);
      leapway_records_put(w.key.c_str(), isFloat ? 1 : 0, value, w.rule == MergeRule::GreaterWins ? 1 : 0);
    }
  });
}

}  // namespace platform::web
