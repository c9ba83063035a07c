// Two writers on one data folder (the game started twice): each write settles the keys it changed
// with what the other left in the file, by the rule each key is declared with.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/PreferenceKey.h"
#include "platform/PreferenceStore.h"
#include "support/TempDir.h"

namespace {

using platform::MergeRule;
using platform::PreferenceKey;
using platform::PreferenceStore;

const PreferenceKey kBest{"sharing-best", MergeRule::GreaterWins};
const PreferenceKey kVolume{"sharing-volume", MergeRule::LastWriterWins};
const platform::PreferenceKeyFamily kBadges{"sharing-level", "Badge", MergeRule::GreaterWins};

class PreferenceStoreSharing : public ::testing::Test {
 protected:
  std::unique_ptr<PreferenceStore> open() { return std::make_unique<PreferenceStore>(dir_.path() / "data", log_); }

  testing_support::TempDir dir_;
  platform::Log log_;
};

TEST(PreferenceKey, ARuleIsDeclaredWithTheKeyOrItsFamily) {
  EXPECT_EQ(PreferenceKey::ruleOf("sharing-best"), MergeRule::GreaterWins);
  EXPECT_EQ(PreferenceKey::ruleOf("sharing-volume"), MergeRule::LastWriterWins);
  EXPECT_EQ(kBadges(3), "sharing-level3Badge");
  EXPECT_EQ(PreferenceKey::ruleOf(kBadges(3)), MergeRule::GreaterWins);
  EXPECT_EQ(PreferenceKey::ruleOf(kBadges(-1)), MergeRule::GreaterWins);
  for (const char* outside : {"sharing-levelBadge", "sharing-level3", "sharing-level3Badges", "sharing-levelxBadge"})
    EXPECT_EQ(PreferenceKey::ruleOf(outside), MergeRule::LastWriterWins) << outside;
  EXPECT_EQ(PreferenceKey::ruleOf("nobody-declared-this"), MergeRule::LastWriterWins) << "an undeclared key is a setting";
}

TEST_F(PreferenceStoreSharing, EachWriteKeepsWhatTheOtherWroteAndSettlesEachKeyByItsRule) {
  auto first = open();
  auto second = open();  // both read the folder while it was empty

  first->SetInt(kBest, 120);
  first->SetInt(kBadges(2), 3);
  first->SetFloat(kVolume, 0.25f);
  first->Save();
  second->SetInt(kBest, 80);       // a smaller record, from a store that never saw the greater one
  second->SetInt(kBadges(2), 1);
  second->SetInt(kBadges(5), 2);
  second->SetFloat(kVolume, 0.75f);  // the later setting
  second->Save();

  auto reader = open();
  EXPECT_EQ(reader->GetInt(kBest), 120);
  EXPECT_EQ(reader->GetInt(kBadges(2)), 3);
  EXPECT_EQ(reader->GetInt(kBadges(5)), 2);
  EXPECT_EQ(reader->GetFloat(kVolume), 0.75f);
  // The second store now holds what it wrote: the first's record came in with its write.
  EXPECT_EQ(second->GetInt(kBest), 120);

  // A key the first store did not change takes the file's value at its next write.
  first->SetInt(kBadges(7), 1);
  first->Save();
  EXPECT_EQ(first->GetFloat(kVolume), 0.75f);
  EXPECT_EQ(first->GetInt(kBadges(5)), 2);
  EXPECT_EQ(open()->GetFloat(kVolume), 0.75f) << "an older setting is not written back over a later one";
  EXPECT_TRUE(log_.lines().empty() || log_.lines().back().level != platform::LogLevel::Error);
}

TEST_F(PreferenceStoreSharing, AnotherTabsValueIsSettledWithAChangeNotYetWritten) {
  auto store = open();
  store->SetInt(kBest, 50);
  store->SetFloat(kVolume, 0.5f);
  store->Save();

  store->takeFromElsewhere(kBest, 90);    // nothing of ours waits: taken
  store->takeFromElsewhere(kVolume, 0.2f);
  EXPECT_EQ(store->GetInt(kBest), 90);
  EXPECT_EQ(store->GetFloat(kVolume), 0.2f);

  store->SetInt(kBest, 100);
  store->SetFloat(kVolume, 0.9f);
  store->takeFromElsewhere(kBest, 95);     // ours is greater and waits: it stays
  store->takeFromElsewhere(kVolume, 0.1f);  // ours is written after it: it stays
  EXPECT_EQ(store->GetInt(kBest), 100);
  EXPECT_EQ(store->GetFloat(kVolume), 0.9f);
  store->takeFromElsewhere(kBest, 130);    // a greater record from elsewhere wins over ours
  EXPECT_EQ(store->GetInt(kBest), 130);
  store->takeFromElsewhere("sharing-new", 4);
  EXPECT_EQ(store->GetInt("sharing-new"), 4);
}

TEST_F(PreferenceStoreSharing, WritingAllAgainSendsEveryKeyOn) {
  auto store = open();
  std::vector<std::string> sent;
  store->setAfterWrite([&](const std::vector<PreferenceStore::Written>& written) {
    for (const auto& w : written) sent.push_back(w.key);
  });
  store->SetInt(kBest, 5);
  store->SetFloat(kVolume, 0.5f);
  store->Save();
  sent.clear();
  store->writeAllAgain();
  store->tick(PreferenceStore::kWriteDelaySeconds);
  EXPECT_EQ(sent, (std::vector<std::string>{"sharing-best", "sharing-volume"}));
}

// Two processes writing at once: the folder's lock keeps each read, settle and write whole, so no
// key of either is lost.
TEST_F(PreferenceStoreSharing, TwoProcessesWritingAtOnceLoseNothing) {
  constexpr int kKeysEach = 40;
  std::vector<pid_t> children;
  for (const char* prefix : {"a", "b"}) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::Log log;
      PreferenceStore store(dir_.path() / "data", log);
      for (int i = 0; i < kKeysEach; ++i) {
        store.SetInt(std::string(prefix) + std::to_string(i), i);
        store.Save();
      }
      ::_exit(0);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  auto reader = open();
  for (const char* prefix : {"a", "b"})
    for (int i = 0; i < kKeysEach; ++i)
      EXPECT_TRUE(reader->HasKey(std::string(prefix) + std::to_string(i))) << prefix << i << " was lost";
}

}  // namespace
