#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/animation/Timeline.h"

namespace platform::animation {

// A bone in its rest ("setup") pose, relative to its parent (or to the skeleton's root transform).
struct BoneData {
  std::string name;
  int parent = -1;  // index into SkeletonData::bones; parents always come before their children
  Vec2 position;
  float rotation = 0;  // degrees, counter-clockwise (y is up)
  Vec2 scale{1, 1};
  float length = 0;  // informational: how far the bone reaches along its x axis
};

enum class PartShape { Polygon, Circle };

// A filled shape carried by a bone, in the bone's space.
struct PartData {
  std::string name;
  int bone = 0;
  PartShape shape = PartShape::Polygon;
  std::vector<Vec2> points;              // polygon outline
  std::vector<std::uint16_t> triangles;  // polygon fill, three indices into `points` per triangle
  Vec2 center;                           // circle
  float radius = 0;                      // circle
  Color color;
  bool visible = true;
  int layer = 0;  // parts with a higher layer are drawn over lower ones; ties keep the file's order
};

// Bone timelines are offsets from the rest pose: rotation is added, translation is added,
// scale multiplies.
struct BoneTimelines {
  int bone = 0;
  Timeline<float> rotate;
  Timeline<Vec2> translate;
  Timeline<Vec2> scale;
};

// Part timelines: colour replaces the part's colour, alpha multiplies its opacity,
// visibility switches it on and off.
struct PartTimelines {
  int part = 0;
  Timeline<Color> color;
  Timeline<float> alpha;
  Timeline<bool> visible;
};

struct AnimationEvent {
  float time = 0;
  std::string name;
};

struct AnimationData {
  std::string name;
  float duration = 0;  // seconds, always above 0
  std::vector<BoneTimelines> bones;
  std::vector<PartTimelines> parts;
  std::vector<AnimationEvent> events;  // sorted by time
};

struct SkeletonData {
  std::string name;  // the file's name without .json, set by the content library
  std::vector<BoneData> bones;
  std::vector<PartData> parts;
  std::vector<int> drawOrder;  // part indices, back to front
  std::vector<AnimationData> animations;

  // Both throw platform::ContentFailure listing every problem found. `fileLabel` names the
  // file in the messages.
  static SkeletonData load(const std::filesystem::path& file);
  static SkeletonData parse(const std::string& text, const std::string& fileLabel);

  const AnimationData* findAnimation(std::string_view name) const;
  int findBone(std::string_view name) const;  // -1 when there is none
  int findPart(std::string_view name) const;  // -1 when there is none
};

}  // namespace platform::animation
