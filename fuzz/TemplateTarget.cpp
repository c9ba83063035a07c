// Fuzz target: a template file (content/templates/NAME.json).
#include "SceneFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::SceneHarness harness;
  harness.run(platform::SceneDocument::Kind::Template, data, size);
  return 0;
}
