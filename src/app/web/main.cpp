// Leapway in a web page. Before this runs the page has mounted the records folder on the browser's
// IndexedDB and read it in (web/leapway-pre.js); main sets the game up, hands its frames to the page's
// animation callback and returns, and the page goes on running the game.
#include <emscripten.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "app/Options.h"
#include "audio/SettingsController.h"
#include "backend/API.h"
#include "backend/VersionApi.h"
#include "editor/EditorSession.h"
#include "game/Common.h"
#include "progress/LevelMap.h"
#include "game/SceneTransition.h"
#include "trace/GameTrace.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/web/WebPage.h"

namespace {

app::GameApp* g_game = nullptr;  // lives as long as the page

platform::Task<bool> logVersionAnswer() {
  auto answer = co_await game::VersionApi::GetVersion();
  auto& log = platform::Engine::current().log();
  if (answer) log.info("minVersion " + answer->minVersion + ", currentMult " + std::to_string(answer->currentMult));
  else log.info("No version answer");
  co_return true;
}

}  // namespace

// For the page's own scripts and tests, from the browser's console as Module.leapwayState(["name", ...]):
// the state a headless trace writes at the end of a frame (with the named objects watched, as --watch
// does), the frame count, the screen transition's state, the records and settings in the store, and the
// level editor's level, whether it is saved, its latest proof and message.
extern "C" EMSCRIPTEN_KEEPALIVE const char* leapway_state_json(const char* watchJson) {
  static std::string text;
  if (!g_game) return "null";
  platform::Engine& engine = g_game->engine();
  std::vector<std::string> watched;
  try {
    for (const auto& name : nlohmann::json::parse(watchJson ? watchJson : "[]")) watched.push_back(name.get<std::string>());
  } catch (const std::exception&) {
    watched.clear();  // the page's own call: a list of names or nothing
  }
  nlohmann::ordered_json line;
  line["scene"] = engine.sceneName();
  line["time"] = engine.clock().time();
  line["timeScale"] = engine.clock().timeScale();
  line["frame"] = engine.clock().frameCount();
  const game::SceneTransition* transition = game::SceneTransition::getInstance();
  line["transition"] = transition && transition->transition ? transition->transition->stateName() : "";
  trace::addTraceState(engine, watched, line);
  auto& prefs = engine.prefs();
  auto record = [&](const platform::PreferenceKey& key, auto value) {
    line["records"][key.name()] = prefs.HasKey(key) ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr);
  };
  record(game::Common::highScoreKey, prefs.GetInt(game::Common::highScoreKey));
  record(game::Common::highLvlKey, prefs.GetInt(game::Common::highLvlKey));
  record(game::SettingsController::musicKey, prefs.GetFloat(game::SettingsController::musicKey));
  record(platform::web::kFullSharpness, prefs.GetInt(platform::web::kFullSharpness));
  line["levelMap"] = game::LevelMap::shownLevels(prefs, engine.log());
  const editor::EditorSession& session = editor::EditorSession::of(engine);
  if (session.hasLevel())
    line["editor"] = {{"level", session.levelName()}, {"saved", session.saved()}, {"proof", session.proof() ? session.proof()->text() : ""},
                      {"proofCurrent", session.proofCurrent()}, {"message", session.message()}};
  text = line.dump();
  return text.c_str();
}

// Module.leapwayRequestVersion(base): asks the backend at `base` for its version record through the
// browser's fetch, under the desktop's address rules (https, or http to this machine only), and logs
// the answer to the console.
extern "C" EMSCRIPTEN_KEEPALIVE void leapway_request_version(const char* base) {
  if (!g_game) return;
  platform::Engine& engine = g_game->engine();
  try {
    game::API::SetBaseUrl(base);
  } catch (const std::exception& e) {
    engine.log().error(std::string("The backend address is not usable: ") + e.what());
    return;
  }
  engine.log().info("GET " + game::API::Url("version"));
  engine.scheduler().detach(logVersionAnswer(), engine.lifeToken());
}

// Module.leapwaySetFullSharpness(on): the setting that draws the canvas at the device's whole pixel ratio.
extern "C" EMSCRIPTEN_KEEPALIVE void leapway_set_full_sharpness(int on) {
  if (g_game) g_game->engine().prefs().SetInt(platform::web::kFullSharpness, on ? 1 : 0);
}

int main() {
  app::Options options;
  options.dataDir = platform::web::kDataFolder;
  g_game = new app::GameApp(std::move(options));
  return g_game->run();
}
