// Fuzz target: the player's prefs.json, opened, read, changed and written back like the game does.
#include <cstdint>
#include <filesystem>

#include "FuzzSupport.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ScratchFolder folder;
  const auto dir = folder.root() / "data";
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);  // unreadable files of the last input were moved aside there
  folder.write("data/prefs.json", fuzz::text(data, size));
  platform::Log log;
  platform::PreferenceStore store(dir, log);
  const int best = store.GetInt("highscore");
  (void)store.GetInt("highlvl");
  const float volume = store.GetFloat("MV", 1.0f);
  store.SetInt("highscore", best + (best < 1000000 ? 1 : 0));
  store.SetFloat("MV", volume);
  store.Save();
  return 0;
}
