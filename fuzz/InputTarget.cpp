// Fuzz target: the small files of input and settings. The same bytes are read as a headless run's input
// file (and fed frame by frame), as content/input.json and as content/settings.json.
#include <cstdint>

#include "FuzzSupport.h"
#include "game/BuildSettings.h"
#include "platform/Input.h"
#include "platform/InputBindings.h"
#include "platform/content/ContentError.h"
#include "platform/headless/InputScript.h"

namespace {

template <class Read>
void tolerate(Read read) {
  try {
    read();
  } catch (const platform::ContentFailure& failure) {
    (void)failure.what();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ScratchFolder folder;
  const auto file = folder.write("input.json", fuzz::text(data, size));
  tolerate([&] {
    platform::Input input;
    const auto script = platform::InputScript::load(file, &input);
    const int last = script.events().empty() ? 0 : script.events().back().frame;
    for (int frame = 1; frame <= last && frame <= 1000; ++frame) {
      input.beginFrame();
      script.apply(frame, input);
    }
  });
  tolerate([&] {
    platform::Input input;
    platform::loadInputBindings(file, input);
  });
  tolerate([&] { game::BuildSettings::load(file); });
  return 0;
}
