/*
 * Reads the build's settings file into two static texts, the backend host and the web page
 * address. load runs read, which first puts the built-in values back, then overlays what the file
 * gives and checks the result. Problems with single keys are gathered and thrown together at the
 * end, while text that does not parse or a wrong format stops the reading at once.
 */
#include "game/BuildSettings.h"

#include <nlohmann/json.hpp>

#include "backend/API.h"
#include "platform/Log.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonText.h"

namespace game {

void BuildSettings::load(const std::filesystem::path& file) {
  platform::readingFile(file, [&] { read(file); });
}

void BuildSettings::read(const std::filesystem::path& file) {
  backendHost = kBuiltInBackendHost;
  productWebPage = kBuiltInWebPage;
  std::error_code ec;
  // The link itself is looked at, not its target: a link that leads nowhere still goes on to the
  // parser, while a missing file leaves the built-in values.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return;
  std::vector<platform::ContentProblem> problems;
  nlohmann::json j;
  if (!platform::parseJsonFile(file, j, problems, "settings file", file.filename().string())) throw platform::ContentFailure(problems);
  auto problem = [&](const std::string& field, std::string expected, std::string found) {
    platform::ContentProblem p;
    p.file = file.string();
    p.field = field;
    p.expected = std::move(expected);
    p.found = std::move(found);
    platform::addProblem(problems, std::move(p));
  };
  if (!j.is_object() || !j.contains("format") || j["format"] != 1) {
    problem("format", "a settings file {\"format\": 1, ...}",
            !j.is_object() ? platform::describeJson(j) : j.contains("format") ? platform::describeJson(j["format"]) : "nothing");
    throw platform::ContentFailure(problems);
  }
  for (const auto& [key, value] : j.items()) {
    if (key == "format" || key == "comment") continue;
    if (key != "backendHost" && key != "productWebPage") {
      problem(key, "\"backendHost\" or \"productWebPage\"", "an unknown key");
      continue;
    }
    if (!value.is_string() || value.get<std::string>().empty()) {
      problem(key, "a text", platform::describeJson(value));
      continue;
    }
    (key == "backendHost" ? backendHost : productWebPage) = value.get<std::string>();
  }
  if (!productWebPage.starts_with("https://") && !productWebPage.starts_with("http://"))
    problem("productWebPage", "an http or https address", platform::quotedText(productWebPage));
  // The address is checked where it is written, so that the message names this file.
  try {
    // Called only for its exception: the result is dropped, and the message becomes the problem's
    // "found" part. The value checked is the one in force, built-in or from the file.
    API::BaseUrlFor(backendHost);
  } catch (const std::exception& e) {
    problem("backendHost", "a host (\"api.example.com\") or an https address; plain http only to this machine", e.what());
  }
  if (!problems.empty()) throw platform::ContentFailure(problems);
}

}  // namespace game
