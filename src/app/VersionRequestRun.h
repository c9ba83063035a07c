#pragma once

namespace platform {
class Engine;
}

namespace app {

// `--request-version`: asks the backend for its version record once, as the game's client does, printing
// the client's log lines and the answer. Status 0 with an answer, 1 without one.
int requestVersion(platform::Engine& engine);

}  // namespace app
