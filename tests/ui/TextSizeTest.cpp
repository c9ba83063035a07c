// No text of the game is too small to read on a phone. The smallest page the game is made for is a phone
// held sideways, 844 x 390 CSS pixels; with the browser's bars it may show as little as five sixths of
// that height, and the interface is laid out on a canvas 720 units high, so a text of N units stands
// N x 325 / 720 CSS pixels tall there. At 12 pixels or more, every text must be 27 units or more. (The
// level editor, a tool for a larger screen, is left out.)
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr double kSmallestPixels = 12;
constexpr double kPixelsPerUnit = 390.0 * 5 / 6 / 720;

void eachText(const nlohmann::json& object, const std::string& path,
              const std::function<void(const nlohmann::json&, const std::string&)>& f) {
  const std::string here = path + "/" + object.value("name", "?");
  for (const auto& component : object.value("components", nlohmann::json::array()))
    if (component.value("type", "") == "UIText") f(component, here);
  for (const auto& child : object.value("children", nlohmann::json::array())) eachText(child, here, f);
}

TEST(TextSize, EveryTextOfTheGameIsAtLeast12PixelsOnAPhone) {
  int texts = 0;
  for (const char* folder : {"scenes", "templates"})
    for (const auto& file : fs::directory_iterator(fs::path(LEAPWAY_SOURCE_DIR) / "content" / folder)) {
      if (file.path().filename().string().rfind("Editor", 0) == 0) continue;
      const auto json = nlohmann::json::parse(testing_support::readFile(file.path()));
      const auto check = [&](const nlohmann::json& text, const std::string& where) {
        ++texts;
        const double units = text.value("fontSize", 32.0) * text.value("zoom", 1.0);
        EXPECT_GE(units * kPixelsPerUnit, kSmallestPixels) << file.path().filename().string() << ": " << where << " is " << units;
      };
      if (json.contains("object")) eachText(json["object"], "", check);
      for (const auto& object : json.value("objects", nlohmann::json::array())) eachText(object, "", check);
    }
  EXPECT_GT(texts, 50) << "the game's texts were found";
}

}  // namespace
