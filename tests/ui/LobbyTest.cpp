// The lobby in both modes: its containers, the wallet button's label, credits and starting a game.
#include <gtest/gtest.h>

#include <optional>

#include "game/GameSettings.h"
#include "game/Player.h"
#include "game/ProcessState.h"
#include "platform/Input.h"
#include "ui/Lobby.h"
#include "ui/WalletLogin.h"
#include "MenuWorld.h"

using namespace game;
using menu_test::MenuWorld;

namespace {

struct LabelCase {
  bool connected, approved;
  const char* label;
};

// The connection comes first: with an approval but no connection the label is still Connect. The
// lobby is made to wait before the results arrive, so the last checks show that the results leave
// the button usable and the loading sign hidden.
TEST(Lobby, TheWalletButtonNamesTheNextStep) {
  for (const LabelCase& c : {LabelCase{false, false, "Connect"}, LabelCase{true, false, "Approve"},
                             LabelCase{true, true, "Play"}, LabelCase{false, true, "Connect"}}) {
    MenuWorld world;
    GameSettings::p2eOverride = true;
    Lobby& lobby = world.openLobby();
    lobby.WaitForWallet();
    lobby.ApproveResult(c.approved);
    lobby.ConnectResult(c.connected);
    EXPECT_EQ(world.text("WalletButtonLabel"), c.label) << "connected " << c.connected << ", approved " << c.approved;
    EXPECT_TRUE(world.interactable("WalletButton"));
    EXPECT_FALSE(world.shown("Loading"));
  }
}

// Approval outlives a lost connection, so connecting again leads straight to Play. Both flags are
// kept outside the lobby object, which is why the new lobby below still shows Play until
// resetProcessState clears them.
TEST(Lobby, ALostConnectionKeepsTheApprovalAndTheFlagsHoldForTheRun) {
  MenuWorld world;
  GameSettings::p2eOverride = true;
  Lobby& lobby = world.openLobby();
  EXPECT_EQ(world.text("WalletButtonLabel"), "Connect");
  lobby.ApproveResult(true);
  lobby.ConnectResult(false);
  EXPECT_EQ(world.text("WalletButtonLabel"), "Connect");
  lobby.ConnectResult(true);
  EXPECT_EQ(world.text("WalletButtonLabel"), "Play");

  world.openLobby();  // back from a game: a new lobby
  EXPECT_EQ(world.text("WalletButtonLabel"), "Play");
  resetProcessState();
  EXPECT_FALSE(Lobby::isWalletConnected());
  EXPECT_FALSE(Lobby::isWalletApproved());
}

// The mode is set before the lobby opens, here and in the other tests that set it.
TEST(Lobby, EachModeShowsItsOwnContainer) {
  for (bool p2e : {false, true}) {
    MenuWorld world;
    GameSettings::p2eOverride = p2e;
    world.openLobby();
    EXPECT_EQ(world.shown("P2EContainer"), p2e);
    EXPECT_EQ(world.shown("MobileContainer"), !p2e);
  }
}

TEST(Lobby, AnOrdinaryGameStartsWithoutCredits) {
  MenuWorld world;
  Lobby& lobby = world.openLobby();
  world.click("LobbyPlayButton");
  EXPECT_EQ(lobby.credits, 0);
  // Two frames short of the full transition the menu must still be the scene; the last two bring
  // the level.
  world.frames(MenuWorld::kTransitionFrames - 2);
  EXPECT_EQ(world.engine->sceneName(), "MainMenu") << "the game starts behind the covered screen";
  world.frames(2);
  EXPECT_EQ(world.engine->sceneName(), "Level-1");
  EXPECT_EQ(Player::currentLvl, 1);
}

// Without a credit even a whole transition's time changes nothing. With two, the click itself
// takes one, before any frame runs.
TEST(Lobby, APlayToEarnGameCostsACredit) {
  MenuWorld world;
  GameSettings::p2eOverride = true;
  Lobby& lobby = world.openLobby();
  lobby.ClickPlay();
  world.frames(MenuWorld::kTransitionFrames);
  EXPECT_EQ(world.engine->sceneName(), "MainMenu") << "no credit, no game";

  lobby.credits = 2;
  lobby.ClickPlay();
  EXPECT_EQ(lobby.credits, 1);
  EXPECT_EQ(world.text("CreditsLabel"), "Credits: 1");
  world.frames(MenuWorld::kTransitionFrames);
  EXPECT_EQ(world.engine->sceneName(), "Level-1");
}

// The bought credit is spent in the same call, 0 + 1 - 1 = 0, so the label reads 0 although the
// payment went through.
TEST(Lobby, AConfirmedPaymentBuysACreditAndSpendsItOnAGame) {
  MenuWorld world;
  GameSettings::p2eOverride = true;
  Lobby& lobby = world.openLobby();
  lobby.ConfirmPayment();
  EXPECT_EQ(lobby.credits, 0);
  EXPECT_EQ(world.text("CreditsLabel"), "Credits: 0");
  world.frames(MenuWorld::kTransitionFrames);
  EXPECT_EQ(world.engine->sceneName(), "Level-1");
}

// StartGame goes without the transition, so one frame is enough. minLvl is changed after the lobby
// opened and still counts, so it is read when the game starts.
TEST(Lobby, AGameStartsAtTheFirstLevelOfTheBuild) {
  MenuWorld world;
  Lobby& lobby = world.openLobby();
  Player::minLvl = 3;
  lobby.StartGame();
  world.frames(1);
  EXPECT_EQ(world.engine->sceneName(), "Level-3");
  EXPECT_EQ(Player::currentLvl, 3);
}

// Down in one frame and up in the next, so that a second call is a new press.
void pressEscape(MenuWorld& world) {
  world.frame([](platform::Input& in) { in.pressKey(platform::keys::Escape); });
  world.frame([](platform::Input& in) { in.releaseKey(platform::keys::Escape); });
}

TEST(Lobby, TheBackButtonAndEscapeReturnToTheMenu) {
  MenuWorld world;
  world.openLobby();
  world.click("BackButtonFace");
  EXPECT_FALSE(world.shown("LobbyScreen"));
  world.click("PlayButton");  // and in again
  world.frames(1);
  EXPECT_TRUE(world.shown("LobbyScreen"));
  pressEscape(world);
  EXPECT_FALSE(world.shown("LobbyScreen"));
  EXPECT_EQ(world.engine->sceneName(), "MainMenu");
}

TEST(Lobby, BackTurnsDownAnOpenPaymentQuestionBeforeItLeaves) {
  MenuWorld world;
  GameSettings::p2eOverride = true;
  Lobby& lobby = world.openLobby();
  // Empty until the dialog answers, so a question dropped without a reply would fail the check
  // below.
  std::optional<bool> answer;
  lobby.walletLogin()->ask("Pay one credit?", [&](bool yes) { answer = yes; });
  ASSERT_TRUE(world.shown("PaymentDialog"));
  pressEscape(world);
  EXPECT_EQ(answer, false);
  EXPECT_FALSE(world.shown("PaymentDialog"));
  EXPECT_TRUE(world.shown("LobbyScreen")) << "the first Escape only closes the question";
  pressEscape(world);
  EXPECT_FALSE(world.shown("LobbyScreen"));
}

// Both ways back are tried while the transition runs; neither may close the lobby or stop the
// level from loading.
TEST(Lobby, BackOnceAGameIsStartingLeavesTheGameToStart) {
  MenuWorld world;
  world.openLobby();
  world.click("LobbyPlayButton");
  pressEscape(world);
  world.click("BackButtonFace");
  EXPECT_TRUE(world.shown("LobbyScreen"));
  world.frames(MenuWorld::kTransitionFrames);
  EXPECT_EQ(world.engine->sceneName(), "Level-1");
}

}  // namespace
