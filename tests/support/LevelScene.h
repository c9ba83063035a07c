#pragma once
#include <string>
#include <vector>

#include <fmt/format.h>

namespace testing_support {

// A small level for tests: the game's real systems, cameras, player and markers, with ground pieces
// and tuning chosen by the test.
struct LevelScene {
  struct Ground {
    float x, y;
    int width;  // a Ground-<width> template: 4, 8, 16 or 32
  };
  float playerX = 0, playerY = 0;
  float startX = 3, endX = 60;
  std::vector<Ground> grounds = {{20, 0, 32}, {52, 0, 32}};
  std::string playerOverride = "{}";  // e.g. {"PlayerMovement": {"speed": 6}}
  std::string extraObjects;           // more objects, each followed by a comma

  std::string json() const {
    std::string objects = R"({"name": "Systems", "template": "Systems"},
      {"name": "Main Camera", "position": [0, 2, -10]},
      {"name": "Follow Camera", "template": "FollowCamera", "override": {"VirtualCamera": {"mainCamera": "Main Camera"}}},
      {"name": "Level", "components": [{"type": "LevelManager", "camController": "Follow Camera", "mainCam": "Main Camera",
        "player": "Player", "startSign": "Start", "endPoint": "End"}]},)";
    objects += fmt::format(R"({{"name": "Player", "template": "Player", "position": [{}, {}], "override": {}}},)", playerX,
                           playerY, playerOverride);
    objects += fmt::format(R"({{"name": "Start", "template": "StartSign", "position": [{}, 0]}},)", startX);
    objects += extraObjects;
    for (std::size_t i = 0; i < grounds.size(); ++i)
      objects += fmt::format(R"({{"name": "Ground {}", "template": "Ground-{}", "position": [{}, {}]}},)", i, grounds[i].width,
                             grounds[i].x, grounds[i].y);
    objects += fmt::format(R"({{"name": "End", "template": "EndPoint", "position": [{}, 0]}})", endX);
    return R"({"format": 1, "objects": [)" + objects + "]}";
  }
};

}  // namespace testing_support
