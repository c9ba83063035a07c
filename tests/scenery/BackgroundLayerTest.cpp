// Background layers: three tiles kept around the camera, drifting, and the parallax that moves a layer
// by a share of the camera's movement.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/Player.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"
#include "scenery/BGLayerController.h"
#include "scenery/BGLayerPiece.h"
#include "support/GameWorld.h"

using game::BGLayerController;
using game::Player;
using testing_support::GameWorld;

namespace {

// A level manager whose follow camera frames the start sign exactly (no framing, no damping), so moving
// the sign moves the camera; the runner stands far away so the level never starts. `layer` is the
// layer's object, placed after the camera.
std::string sceneWith(const std::string& layer) {
  return R"({"format": 1, "objects": [
    {"name": "Systems", "template": "Systems"},
    {"name": "Main Camera", "position": [0, 0, -10]},
    {"name": "Camera", "position": [0, 0, -10], "components": [{"type": "VirtualCamera", "mainCamera": "Main Camera"}]},
    {"name": "Runner", "position": [-1000, 0]}, {"name": "Sign"}, {"name": "End", "position": [1000, 0]},
    {"name": "Level", "components": [{"type": "LevelManager", "camController": "Camera", "mainCam": "Main Camera",
                                      "player": "Runner", "startSign": "Sign", "endPoint": "End"}]},)" +
         layer + "]}";
}

// A layer of three sprite tiles 100 apart (middle at x 0) with the given controller fields and
// parallax depth.
std::string tiledLayer(const std::string& fields, float z = 0) {
  auto tile = [](const char* name, int x) {
    return fmt::format(R"({{"name": "{0}", "position": [{1}, 0], "components": [{{"type": "BGLayerPiece", "sr": "{0}"}},
                                                                            {{"type": "SpriteRenderer"}}]}})",
                       name, x);
  };
  return fmt::format(R"({{"name": "Layer", "position": [0, 0, {}], "components": [
      {{"type": "BGLayerController", "pieceContainer": "Pieces", "layerSize": 100,
        "leftPiece": "L", "middlePiece": "M", "rightPiece": "R"{}}},
      {{"type": "Parallax"}}],
     "children": [{{"name": "Pieces", "children": [{}, {}, {}]}}]}})",
                     z, fields.empty() ? "" : ", " + fields, tile("L", -100), tile("M", 0), tile("R", 100));
}

class LayerWorld : public GameWorld {
 public:
  explicit LayerWorld(const std::string& layer, const std::string& tileTemplate = "") {
    useGameContent();
    if (!tileTemplate.empty()) templ("Tile", tileTemplate);
    scene("S", sceneWith(layer));
    load("S");
    frames(1);
  }
  BGLayerController& layer() const { return *find("Layer")->getComponent<BGLayerController>(); }
  std::string middle() const { return layer().middlePiece->name(); }
  // The camera reaches world x in this frame's late tick; the layer sees it in the next frame.
  void cameraTo(float x, float y = 0) {
    find("Sign")->setPosition({x, y, 0});
    frames(1);
  }
  float x(const std::string& name) const { return find(name)->position().x; }
};

struct ShiftCase {
  float cameraX;
  std::string middleAfter;
};

TEST(BackgroundLayer, ShiftsOnlyPastItsThresholdsEachWay) {
  // Right of the middle tile more than shiftRightDistance (50); left more than 50 x shiftLeftMult (100).
  for (const ShiftCase& c : std::vector<ShiftCase>{{50, "M"}, {50.01f, "R"}, {-60, "M"}, {-100, "M"}, {-100.01f, "L"}}) {
    LayerWorld w(tiledLayer(""));
    w.cameraTo(c.cameraX);
    w.frames(1);
    EXPECT_EQ(w.middle(), c.middleAfter) << "camera at " << c.cameraX;
    EXPECT_FLOAT_EQ(w.layer().distanceFromMiddle, c.cameraX) << "measured from the middle tile before the shift";
    // The tiles always sit side by side, layerSize apart, around the middle one.
    EXPECT_FLOAT_EQ(w.layer().leftPiece->position().x, w.layer().middlePiece->position().x - 100);
    EXPECT_FLOAT_EQ(w.layer().rightPiece->position().x, w.layer().middlePiece->position().x + 100);
  }
}

TEST(BackgroundLayer, ACameraJumpOfSeveralWidthsIsCaughtUpOneTilePerFrame) {
  for (float jump : {300.0f, -350.0f}) {
    LayerWorld w(tiledLayer(""));
    w.cameraTo(jump);
    std::vector<float> middles;
    for (int i = 0; i < 4; ++i) {
      w.frames(1);
      middles.push_back(w.layer().middlePiece->position().x);
    }
    const std::vector<float> expected =
        jump > 0 ? std::vector<float>{100, 200, 300, 300} : std::vector<float>{-100, -200, -300, -300};
    EXPECT_EQ(middles, expected) << "jump of " << jump;
    const auto& l = w.layer();
    EXPECT_NE(l.leftPiece, l.middlePiece);
    EXPECT_NE(l.rightPiece, l.middlePiece);
    EXPECT_NE(l.leftPiece, l.rightPiece);
  }
}

TEST(BackgroundLayer, DriftsUntilTheSceneryFreezesAndKeepsTheCameraCoveredWhileDriftingAway) {
  LayerWorld w(tiledLayer(R"("moveOverTime": true, "moveOverTimeX": -60)"));
  // Drifting left at 60 units a second past a still camera: right shifts keep a tile under it.
  std::vector<std::string> middles;
  for (int i = 0; i < 300; ++i) {
    w.frames(1);
    // Within one frame's drift of the right threshold, never near the left one.
    const float d = 0 - w.layer().middlePiece->position().x;
    EXPECT_LE(d, 51.0f) << "frame " << i;
    EXPECT_GT(d, -100.0f) << "frame " << i;
    EXPECT_FLOAT_EQ(w.layer().rightPiece->position().x - w.layer().middlePiece->position().x, 100);
    if (middles.empty() || middles.back() != w.middle()) middles.push_back(w.middle());
  }
  EXPECT_EQ(middles, (std::vector<std::string>{"M", "R", "L", "M"})) << "300 units of drift: three right shifts";

  Player::freezeThings = true;  // the you-won screen: the drift stops, shifting goes on
  const float before = w.layer().middlePiece->position().x;
  w.frames(30);
  EXPECT_FLOAT_EQ(w.layer().middlePiece->position().x, before);
  w.cameraTo(before + 60);
  w.frames(1);
  EXPECT_FLOAT_EQ(w.layer().middlePiece->position().x, before + 100);
}

TEST(BackgroundLayer, DontShiftStopsShiftingAndDriftingButNotTheParallax) {
  LayerWorld w(tiledLayer(R"("dontShift": true, "moveOverTime": true, "moveOverTimeX": -30)", -5));
  w.cameraTo(400);
  w.frames(60);
  EXPECT_EQ(w.middle(), "M");
  EXPECT_FLOAT_EQ(w.find("M")->localPosition().x, 0);
  EXPECT_FLOAT_EQ(w.find("Layer")->position().x, 200) << "half the camera's movement at z -5";
}

TEST(BackgroundLayer, SetCorrectPiecesBuildsThreeTilesAtTheCamera) {
  for (bool sprites : {true, false}) {
    LayerWorld w(R"({"name": "Layer", "position": [0, 0, 0], "components": [
        {"type": "BGLayerController", "pieceContainer": "Pieces", "layerSize": 40, "BGLayerPiecePrefab": "Tile", "yOffset": 0.5,
         "orderInLayer": -7, "flipX": true, "currentLayerParticleColor": "#336699cc", "isBG": )" +
                     std::string(sprites ? "true" : "false") + R"(}, {"type": "Parallax"}],
       "children": [{"name": "Pieces", "position": [5, 1]}]})",
                 R"({"format": 1, "object": {"name": "Tile", "scale": [2, 2, 1],
        "components": [{"type": "BGLayerPiece", "sr": "Tile", "pS": "Tile"}, {"type": "SpriteRenderer"}, {"type": "ParticleEmitter"}]}})");
    w.cameraTo(12, 3);
    w.layer().SetCorrectPieces();
    const auto& l = w.layer();
    ASSERT_TRUE(l.middlePiece && l.leftPiece && l.rightPiece);
    EXPECT_EQ(l.middlePiece->parent(), w.find("Pieces"));
    EXPECT_FLOAT_EQ(l.middlePiece->position().x, 12);
    EXPECT_FLOAT_EQ(l.middlePiece->position().y, 3.5f) << "at the camera, yOffset higher";
    EXPECT_FLOAT_EQ(l.leftPiece->position().x, 12 - 40);
    EXPECT_FLOAT_EQ(l.rightPiece->position().x, 12 + 40);
    for (const auto* piece : {&l.leftPiece, &l.middlePiece, &l.rightPiece}) {
      const auto* sprite = (*piece)->getComponent<platform::SpriteRenderer>();
      const auto* particles = (*piece)->getComponent<platform::ParticleEmitter>();
      if (sprites) {
        EXPECT_EQ(sprite->sortingOrder, -7);
        EXPECT_EQ((*piece)->localScale(), (platform::Vec3{-1, 1, 1})) << "flipX alone, replacing the template's scale";
        EXPECT_EQ(particles->startColor, (platform::Color{1, 1, 1, 1}));
      } else {
        EXPECT_EQ(sprite->sortingOrder, 0);
        EXPECT_EQ((*piece)->localScale(), (platform::Vec3{2, 2, 1}));
        EXPECT_NEAR(particles->startColor.b, 0.6f, 0.01f);
        EXPECT_NEAR(particles->startColor.a, 0.8f, 0.01f);
      }
    }
  }
}

struct ParallaxCase {
  float z;
  float yMult;
  bool started;  // a BGLayerController on the object starts the parallax
  float expectedX, expectedY;
};

TEST(Parallax, MovesALayerByItsDepthsShareOfTheCamerasMovement) {
  // The camera moves by (40, 8) from where it was at the start point; the layer starts at (3, 1).
  const std::vector<ParallaxCase> cases = {
      {-5, 1, true, 3 + 20, 1 + 4},     // half the camera's movement
      {0, 1, true, 3, 1},               // stays in the world like the ground
      {-10, 1, true, 3 + 40, 1 + 8},    // keeps its place on screen
      {-5, 0, true, 3 + 20, 1},         // horizontal only
      {5, 1, true, 3 - 20, 1 - 4},      // in front: against the camera
      {-5, 1, false, 3, 1},             // never started
  };
  for (const ParallaxCase& c : cases) {
    LayerWorld w(fmt::format(R"({{"name": "Layer", "position": [3, 1, {}], "components": [{}
                                   {{"type": "Parallax", "maxZ": 10, "parallaxYMult": {}}}]}})",
                             c.z, c.started ? R"({"type": "BGLayerController"},)" : "", c.yMult));
    w.cameraTo(40, 8);
    w.frames(1);  // the physics step after the camera moved
    const platform::Vec3 p = w.find("Layer")->position();
    EXPECT_FLOAT_EQ(p.x, c.expectedX) << "z " << c.z << ", y share " << c.yMult << (c.started ? "" : ", not started");
    EXPECT_FLOAT_EQ(p.y, c.expectedY) << "z " << c.z << ", y share " << c.yMult << (c.started ? "" : ", not started");
    EXPECT_FLOAT_EQ(p.z, c.z);
  }
}

}  // namespace
