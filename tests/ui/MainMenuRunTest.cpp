// The program from the main menu to the first level, played headless with clicks at the buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "MenuWorld.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/Trace.h"

using testing_support::runLeapway;
using testing_support::TempDir;
using testing_support::Trace;

namespace {

constexpr platform::Vec2 kWindow{1280, 720};  // the headless run's window

// Where the game's own main menu draws a button, in window pixels of the headless run.
platform::Vec2 buttonCentre(const menu_test::MenuWorld& menu, const std::string& name) {
  const auto& rect = menu.component<platform::RectTransform>(name);
  // The rectangle is laid out for the same window size as the run; another size could put the
  // clicks beside the buttons.
  return rect.canvas()->toWindow(rect.canvasRect(kWindow).center(), kWindow);
}

struct Click {
  int frame;
  std::string button;
};

// Loads the menu in this process only to measure where the buttons lie, then writes two events for
// each click: one for frame 30 goes down at 30 and up at 31. Lobby buttons are measured while the
// lobby is still closed.
std::string inputFile(const TempDir& dir, const std::vector<Click>& clicks) {
  menu_test::MenuWorld menu;
  menu.load("MainMenu");
  nlohmann::json events = nlohmann::json::array();
  for (const Click& c : clicks) {
    const platform::Vec2 at = buttonCentre(menu, c.button);
    for (auto [offset, state] : {std::pair{0, "down"}, std::pair{1, "up"}})
      events.push_back({{"frame", c.frame + offset}, {"mouse", 0}, {"state", state}, {"x", at.x}, {"y", at.y}});
  }
  return dir.write("clicks.json", events.dump()).string();
}

// Gives 0 when the scene never appears, so the lower bounds in the tests also catch a level that
// never started.
int firstFrameIn(const Trace& t, const std::string& scene) {
  return t.firstFrame([&](const auto& f) { return f["scene"] == scene; });
}

// The whole text must match; a log line without text counts as empty.
bool logged(const Trace& t, const std::string& text) {
  for (const auto& line : t.logs)
    if (line.value("text", "") == text) return true;
  return false;
}

TEST(MainMenuRun, PlayInTheMenuThenPlayInTheLobbyStartsTheFirstLevel) {
  TempDir dir;
  const auto trace = (dir.path() / "t.jsonl").string();
  const auto input = inputFile(dir, {{30, "PlayButton"}, {40, "LobbyPlayButton"}});
  auto r = runLeapway("--headless --scene MainMenu --frames 150 --seed 1 --input '" + input + "' --trace '" + trace + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  const Trace t = Trace::read(trace);
  // The lobby click is complete at frame 41, when the button goes up, so the level must start in
  // frames 112 to 116.
  const int level = firstFrameIn(t, "Level-1");
  EXPECT_GT(level, 41 + 70) << "after the screen transition";
  EXPECT_LT(level, 41 + 76);
}

// Clicks on the wallet button are 70 frames apart because an answer takes about 60. The third
// leads to the payment dialog, which is confirmed 10 frames later.
TEST(MainMenuRun, ThePlayToEarnLobbyConnectsApprovesAndPaysWithTheDevelopmentWallet) {
  TempDir dir;
  const auto trace = (dir.path() / "t.jsonl").string();
  // Each wallet answer takes a second; the payment is confirmed on the lobby's dialog.
  const auto input = inputFile(dir, {{30, "PlayButton"}, {40, "WalletButton"}, {110, "WalletButton"},
                                     {180, "WalletButton"}, {190, "PaymentConfirm"}});
  auto r = runLeapway("--headless --p2e --wallet dev --scene MainMenu --frames 300 --input '" + input + "' --trace '" +
                      trace + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  const Trace t = Trace::read(trace);
  for (const char* step : {"Wallet connected", "Wallet approved", "Payment confirmed: one credit"})
    EXPECT_TRUE(logged(t, step)) << step;
  EXPECT_GT(firstFrameIn(t, "Level-1"), 190);
}

// The run must end with status 2 and name the option; the message is found whether it goes to
// standard output or error.
TEST(MainMenuRun, OnlyTheDevelopmentWalletIsKnown) {
  auto r = runLeapway("--headless --frames 1 --wallet bank");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("--wallet"), std::string::npos) << r.output;
}

}  // namespace
