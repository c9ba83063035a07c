#pragma once
#include <cstdint>

#include "game/ClassSingleton.h"
#include "platform/ProcessWide.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"
#include "platform/wallet/Wallet.h"

namespace game {

class WalletLogin;

// The lobby the main menu opens. In an ordinary build it holds a big play button; in a play-to-earn
// build a wallet button that connects the player's wallet, approves credits and pays one credit per
// game, with the credits on hand. The wallet answers through the WalletListener operations, on the
// game thread; whether the wallet is connected and approved holds for the whole run.
class Lobby : public ClassSingleton<Lobby>, public platform::wallet::WalletListener {
 public:
  platform::Handle<platform::GameObject> P2EContainer;
  platform::Handle<platform::GameObject> P2EPrompt;
  platform::Handle<platform::GameObject> MobileContainer;
  platform::Handle<platform::UIText> mainBtnTxt;
  platform::Handle<platform::UIButton> mainBtn;
  platform::Handle<platform::GameObject> loadingImg;
  std::int32_t credits = 0;
  platform::Handle<platform::UIText> creditsTxt;

  static void declare(platform::ComponentDecl<Lobby>& d);

  // The wallet button's label: "Connect", then "Approve", then "Play"; the loading image goes.
  void SetBtnText();
  void ConnectResult(bool connected) override;
  void ApproveResult(bool approved) override;
  // One credit was bought: it is spent at once on a game.
  void ConfirmPayment() override;
  void PaymentDeclined() override;
  void ClickPlayP2E();
  // Starts a game behind the screen transition; a play-to-earn game costs a credit, and without one
  // nothing happens.
  void ClickPlay();
  void StartGame();
  // The level map, behind the screen transition (nothing while a game is on its way in).
  void ClickLevelMap();
  // While the wallet works on a request: the button takes no clicks and the loading image shows.
  void WaitForWallet();
  // The way back to the main menu (the back button, Escape, a controller's back or east button): an
  // open payment question is turned down first and the lobby stays; otherwise the lobby closes,
  // unless a game is already starting behind the screen transition.
  void ClickBack();

  static bool isWalletConnected() { return walletConnected; }
  static bool isWalletApproved() { return walletApproved; }
  WalletLogin* walletLogin() const;

 protected:
  void start() override;
  void update() override;

 private:
  void ShowCredits();
  void MakeButtonInteractable();

  static inline bool walletConnected = false;
  static inline bool walletApproved = false;
  static inline const platform::ProcessWide processWide{walletConnected, walletApproved};
  platform::Handle<WalletLogin> walletLogin_;
  bool starting_ = false;  // a game is on its way in behind the screen transition
};

}  // namespace game
