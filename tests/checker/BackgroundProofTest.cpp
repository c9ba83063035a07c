// Proofs beside the game: in a forked copy (the desktop), and a slice at a time in games of their own
// (where nothing forks, a browser), which must answer as the forked copy does and leave the game on
// screen as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Registry.h"
#include "checker/BackgroundProof.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "player/PlayerMovement.h"
#include "game/ProcessState.h"
#include "platform/Engine.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "support/TempDir.h"

using testing_support::readFile;

namespace {

namespace fs = std::filesystem;

class BackgroundProofTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::resetProcessState();
    app::registerAllComponents(registry);
    content = std::make_unique<platform::ContentLibrary>(LEAPWAY_CONTENT_DIR, registry);
  }
  void TearDown() override { game::resetProcessState(); }

  // The answer of one proof, every poll() a frame of `host` when there is one.
  checker::ProofAnswer prove(bool slices, const std::string& text, platform::Engine* host = nullptr) {
    checker::BackgroundProof proof(registry, *content);
    proof.runInSlices(slices);
    proof.start("Proved", text);
    for (;;) {
      if (host) host->runFrame(1.0 / 60.0);
      if (auto answer = proof.poll()) return *answer;
      if (!slices) proof.awaitAnswers(true);
    }
  }

  platform::ComponentRegistry registry;
  std::unique_ptr<platform::ContentLibrary> content;
};

TEST_F(BackgroundProofTest, SlicesAnswerAsTheForkedCopyDoes) {
  const fs::path levels = fs::path(LEAPWAY_SOURCE_DIR) / "tests/levels";
  for (const fs::path& level : {levels / "Tight-Jump.json",
                                fs::path(LEAPWAY_CONTENT_DIR) / "scenes/Editor-New-Level.json"}) {
    const std::string text = readFile(level);
    const checker::ProofAnswer forked = prove(false, text), sliced = prove(true, text);
    EXPECT_EQ(sliced.text(), forked.text()) << level;
    EXPECT_NE(forked.outcome, checker::ProofAnswer::Outcome::Broken) << forked.text();
  }
  // A level that ends in a fall at once: where every attempt ends comes out the same too.
  const std::string falls = R"({"format": 1, "objects": [
    {"name": "Systems", "template": "Systems"},
    {"name": "Main Camera", "position": [0, 2, -10]},
    {"name": "Follow Camera", "template": "FollowCamera", "override": {"VirtualCamera": {"mainCamera": "Main Camera"}}},
    {"name": "Level", "components": [{"type": "LevelManager", "camController": "Follow Camera", "mainCam": "Main Camera", "player": "Player", "startSign": "Start", "endPoint": "End"}]},
    {"name": "Player", "template": "Player", "position": [0, 0]},
    {"name": "Start", "template": "StartSign", "position": [1, 0]},
    {"name": "Ground", "template": "Ground-4", "position": [0, 0]},
    {"name": "Far Ground", "template": "Ground-16", "position": [60, 0]},
    {"name": "End", "template": "EndPoint", "position": [60, 0]}]})";
  const checker::ProofAnswer forked = prove(false, falls), sliced = prove(true, falls);
  EXPECT_EQ(forked.outcome, checker::ProofAnswer::Outcome::NotFinished) << forked.text();
  EXPECT_EQ(sliced.text(), forked.text());
  EXPECT_EQ(prove(true, "{\"format\": 1, \"objects\": [{\"name\": \"A\", \"template\": \"Nothing\"}]}").outcome,
            checker::ProofAnswer::Outcome::Broken);
}

TEST_F(BackgroundProofTest, AProofInSlicesLeavesTheGameOnScreenAsItWas) {
  // The game on screen plays 300 frames of Level-1, with a slice of a proof after each or without.
  auto play = [&](bool withProof) {
    game::resetProcessState();
    platform::Engine host(registry, *content);
    host.random().setSeed(5);
    host.loadSceneNow("Level-1");
    game::Player::numOfLives = 2;
    checker::BackgroundProof proof(registry, *content);
    proof.runInSlices(true);
    if (withProof) proof.start("Proved", readFile(fs::path(LEAPWAY_SOURCE_DIR) / "tests/levels/Tight-Jump.json"));
    int answered = 0;
    for (int i = 1; i <= 300; ++i) {
      host.runFrame(1.0 / 60.0);
      if (withProof && !answered && proof.poll()) answered = i;
    }
    EXPECT_EQ(&platform::Engine::current(), &host);
    const platform::Vec3 at = game::LevelManager::playerCont->gameObject().position();
    return std::make_tuple(game::Player::numOfLives, game::Player::numOfCoins, at.x, at.y, answered);
  };
  const auto [lives, coins, x, y, none] = play(false);
  const auto [livesBeside, coinsBeside, xBeside, yBeside, answered] = play(true);
  EXPECT_GT(answered, 1) << "the proof took more than a frame's slice";
  EXPECT_EQ(livesBeside, lives);
  EXPECT_EQ(coinsBeside, coins);
  EXPECT_EQ(xBeside, x);
  EXPECT_EQ(yBeside, y);
}

}  // namespace
