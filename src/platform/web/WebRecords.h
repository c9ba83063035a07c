#pragma once

namespace platform {
class PreferenceStore;
}

namespace platform::web {

// Keeps the store's records in the browser's storage (web/leapway-pre.js): every write sends on the
// keys it settled, each with its rule, and values another tab wrote come back into the store.
void keepRecordsInBrowser(PreferenceStore& store);

}  // namespace platform::web
