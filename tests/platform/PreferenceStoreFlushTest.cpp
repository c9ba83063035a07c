// The hook a browser uses to send the records on to its storage: called after every write that
// reached the file, and only then, with the keys that write settled.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "support/TempDir.h"

namespace {

TEST(PreferenceStoreFlush, TheHookFollowsEveryWriteThatReachedTheFileAndNoOther) {
  testing_support::TempDir dir;
  platform::Log log;
  const auto folder = dir.path() / "data";
  platform::PreferenceStore store(folder, log);
  int flushed = 0;
  bool fileThereWhenFlushed = false;
  std::vector<std::string> keys;
  store.setAfterWrite([&](const std::vector<platform::PreferenceStore::Written>& written) {
    ++flushed;
    fileThereWhenFlushed = std::filesystem::exists(store.filePath());
    keys.clear();
    for (const auto& w : written) keys.push_back(w.key);
  });

  store.SetInt("highscore", 40);
  store.SetFloat("MV", 0.25f);
  store.Save();
  EXPECT_EQ(flushed, 1);
  EXPECT_TRUE(fileThereWhenFlushed);
  EXPECT_EQ(keys, (std::vector<std::string>{"MV", "highscore"}));

  store.Save();  // nothing changed: nothing written, nothing to send on
  store.SetInt("highscore", 41);
  store.SetInt("highscore", 40);
  store.Save();  // changed and changed back: the file already says this
  EXPECT_EQ(flushed, 1);

  std::filesystem::remove_all(folder);  // a failed write sends nothing on
  store.SetInt("highlvl", 2);
  store.Save();
  EXPECT_EQ(flushed, 1);
  std::filesystem::create_directories(folder);
  store.tick(61);  // after a failure the store waits before it tries again
  EXPECT_EQ(flushed, 2);
  EXPECT_EQ(keys, (std::vector<std::string>{"highlvl"})) << "only what changed is sent on";
}

}  // namespace
