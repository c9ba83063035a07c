// The wallet layer: answers handed to the lobby on the game thread, the development wallet through the
// lobby's wallet button and payment dialog, and a run without a wallet.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/GameSettings.h"
#include "platform/wallet/DevWallet.h"
#include "platform/wallet/WalletLink.h"
#include "ui/Lobby.h"
#include "ui/WalletLogin.h"
#include "MenuWorld.h"
#include "support/TestWorld.h"

using namespace game;
using menu_test::MenuWorld;
using platform::wallet::DevWallet;
using platform::wallet::WalletLink;

namespace {

// Notes every answer and the thread it came on.
struct ListenerProbe : platform::wallet::WalletListener {
  // Grows in step with threads: note() pushes to both, so entry i of one belongs to entry i of the
  // other.
  std::vector<std::string> heard;
  std::vector<std::thread::id> threads;
  // Handed to setListener together with the probe. Clearing its alive flag lets a test play a
  // listener that has gone while the probe itself still exists to be read.
  std::shared_ptr<platform::LifeToken> life = std::make_shared<platform::LifeToken>();

  void note(std::string what) {
    heard.push_back(std::move(what));
    threads.push_back(std::this_thread::get_id());
  }
  void ConnectResult(bool ok) override { note(ok ? "connected" : "not connected"); }
  void ApproveResult(bool ok) override { note(ok ? "approved" : "not approved"); }
  void ConfirmPayment() override { note("paid"); }
  void PaymentDeclined() override { note("declined"); }
};

// The thread that gives an answer decides when it is heard: from another thread it is queued until
// a frame runs, from the game thread it reaches a living listener within the call.
TEST(WalletLink, AnswersFromAnotherThreadWaitForTheNextFrameOnTheGameThread) {
  testing_support::TestWorld world;
  WalletLink& link = WalletLink::of(*world.engine);
  ListenerProbe listener;
  link.setListener(listener, listener.life);

  std::thread wallet([&] {
    link.connectResult(true);
    link.approveResult(false);
    link.paymentConfirmed();
  });
  // Joined before the checks, so all three answers are already queued and no thread races with the
  // reads of heard.
  wallet.join();
  EXPECT_TRUE(listener.heard.empty());
  EXPECT_EQ(link.waitingCount(), 3u);
  world.frames(1);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"connected", "not approved", "paid"}));
  for (auto id : listener.threads) EXPECT_EQ(id, std::this_thread::get_id());

  link.paymentDeclined();  // on the game thread: at once
  EXPECT_EQ(listener.heard.back(), "declined");
}

// Answers are kept, not dropped, in both cases: before a first listener is set, and after the last
// one's life token has ended. The next setListener hands them over within the call, with no frame
// between.
TEST(WalletLink, AnswersWaitWhileNoListenerIsThere) {
  testing_support::TestWorld world;
  WalletLink& link = WalletLink::of(*world.engine);
  link.paymentConfirmed();
  ListenerProbe gone;
  link.setListener(gone, gone.life);
  EXPECT_EQ(gone.heard, std::vector<std::string>{"paid"});

  // The token alone marks the listener as gone. The connect answer then stays queued through two
  // frames, and gone still holds just its one earlier entry.
  gone.life->alive = false;  // the lobby went with its scene
  link.connectResult(true);
  world.frames(2);
  EXPECT_EQ(gone.heard.size(), 1u);
  ListenerProbe next;
  link.setListener(next, next.life);
  EXPECT_EQ(next.heard, std::vector<std::string>{"connected"});
  EXPECT_EQ(link.waitingCount(), 0u);
}

class DevWalletLobby : public ::testing::Test {
 protected:
  // The mode and the wallet are set before the lobby opens, so the lobby's first frame already
  // runs with both.
  void SetUp() override {
    GameSettings::p2eOverride = true;
    WalletLink& link = WalletLink::of(*world.engine);
    link.setWallet(std::make_unique<DevWallet>(*world.engine, link));
    world.openLobby();
  }
  std::string buttonLabel() { return world.text("WalletButtonLabel"); }
  // Clicks the wallet button and waits out the wallet's answer.
  void clickAndWait() {
    // The answer arrives after more than 58 frames and within 61, so 61 is enough for one request.
    // Called twice from a fresh lobby, this takes the button from Connect through Approve to Play.
    world.click("WalletButton");
    world.frames(61);
  }

  MenuWorld world;
};

TEST_F(DevWalletLobby, ConnectingAndApprovingTakeAboutASecond) {
  world.click("WalletButton");
  EXPECT_FALSE(world.interactable("WalletButton")) << "no second request while one is out";
  EXPECT_TRUE(world.shown("Loading"));
  // Brackets the delay: nothing has changed after 58 frames, and 58 + 3 = 61 frames show the
  // answer.
  world.frames(58);
  EXPECT_EQ(buttonLabel(), "Connect");
  world.frames(3);
  EXPECT_EQ(buttonLabel(), "Approve");
  EXPECT_TRUE(world.interactable("WalletButton"));
  EXPECT_FALSE(world.shown("Loading"));
  clickAndWait();
  EXPECT_EQ(buttonLabel(), "Play");
}

TEST_F(DevWalletLobby, ThePlayerConfirmsOrCancelsThePaymentOnTheDialog) {
  clickAndWait();
  clickAndWait();
  world.click("WalletButton");
  ASSERT_TRUE(world.shown("PaymentDialog"));
  EXPECT_EQ(world.text("PaymentQuestion"), "Pay one credit?");
  EXPECT_FALSE(world.interactable("WalletButton"));

  // The dialog's answer takes effect within the click, so no frame is run before these checks.
  world.click("PaymentCancel");
  EXPECT_FALSE(world.shown("PaymentDialog"));
  EXPECT_TRUE(world.interactable("WalletButton"));
  EXPECT_EQ(buttonLabel(), "Play");
  // Waits as long as a level change would take, to prove that cancelling started none.
  world.frames(MenuWorld::kTransitionFrames);
  EXPECT_EQ(world.engine->sceneName(), "MainMenu");

  // The second request shows that a cancelled payment leaves the button usable. Credits go from 0
  // to 1 and back to 0 within the confirming click, and the level loads once the transition has
  // run.
  world.click("WalletButton");
  world.click("PaymentConfirm");
  EXPECT_FALSE(world.shown("PaymentDialog"));
  EXPECT_EQ(Lobby::getInstance()->credits, 0) << "the credit bought is spent on the game";
  world.frames(MenuWorld::kTransitionFrames);
  EXPECT_EQ(world.engine->sceneName(), "Level-1");
}

TEST_F(DevWalletLobby, CreditsOnHandArePlayedWithoutPaying) {
  clickAndWait();
  clickAndWait();
  Lobby::getInstance()->credits = 1;
  world.click("WalletButton");
  EXPECT_FALSE(world.shown("PaymentDialog"));
  world.frames(MenuWorld::kTransitionFrames);
  EXPECT_EQ(world.engine->sceneName(), "Level-1");
}

TEST(WalletLogin, WithoutAWalletTheButtonOnlySaysSo) {
  MenuWorld world;
  GameSettings::p2eOverride = true;
  world.openLobby();
  world.click("WalletButton");
  // About twice the development wallet's delay, so a late answer or a repeated log line would show
  // up here.
  world.frames(120);
  EXPECT_EQ(world.text("WalletButtonLabel"), "Connect");
  EXPECT_TRUE(world.interactable("WalletButton"));
  EXPECT_EQ(world.engine->log().linesStartingWith("No wallet").size(), 1u);
}

}  // namespace
