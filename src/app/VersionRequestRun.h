#pragma once
#include <string>

namespace platform {
class Engine;
}

namespace app {

// `--request-version`: asks the backend for its version record once, as the game's client does, then
// applies the answer as the version record would (this build's version, the oldest one served, whether
// this build is recent enough, the play-to-earn rates), printing the client's log lines and what each
// operation gave. Status 0 when every operation worked, 1 without an answer, 2 when the answer's
// version or multiplier cannot be used.
int requestVersion(platform::Engine& engine);

// `--compare-versions A B`: reads both versions and compares them both ways. Status 0, or 2 with a
// message when a version is malformed.
int compareVersions(const std::string& a, const std::string& b);

}  // namespace app
