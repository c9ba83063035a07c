/*
 * Supplies one small skeleton, both as JSON text and as parsed data, for tests to share. Tests
 * compare against its exact numbers, names and list order, so a change here can break them. The
 * events are listed late before early, and the hand, which has the highest layer, is the first
 * part, so sorting by the loader shows in the result.
 */
#pragma once
#include <memory>
#include <string>

#include "platform/animation/SkeletonData.h"

namespace animation_test {

// A two-bone arm with a square body and a round hand, and a few short animations.
inline const std::string kSampleSkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "position": [1, 0], "rotation": 10, "length": 2},
    {"name": "hand", "parent": "arm", "position": [2, 0], "scale": 0.5}
  ],
  "parts": [
    {"name": "hand", "bone": "hand", "type": "circle", "radius": 0.5, "color": "#ff000080", "layer": 1},
    {"name": "body", "bone": "root", "type": "polygon", "points": [[-1, -1], [1, -1], [1, 1], [-1, 1]],
     "color": [0, 0, 1]},
    {"name": "badge", "bone": "root", "type": "circle", "center": [0, 0.5], "radius": 0.1, "color": "#ffffff",
     "visible": false}
  ],
  "animations": {
    "swing": {
      "duration": 1,
      "bones": {
        "arm": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 90, "curve": "step"}, {"time": 1, "value": 0}],
                "translate": [{"time": 0, "value": [0, 0]}, {"time": 1, "value": [2, 4]}]},
        "hand": {"scale": [{"time": 0, "value": [1, 1]}, {"time": 1, "value": [3, 2]}]}
      },
      "parts": {
        "body": {"color": [{"time": 0, "value": "#000000"}, {"time": 1, "value": "#ffffff"}],
                 "alpha": [{"time": 0, "value": 1}, {"time": 1, "value": 0.5}]},
        "badge": {"visible": [{"time": 0, "value": false}, {"time": 0.25, "value": true}]}
      },
      "events": [{"time": 0.75, "name": "late"}, {"time": 0.25, "name": "early"}]
    },
    "short": {"duration": 0.5, "bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 50}]}}},
    "other": {"duration": 0.25, "bones": {"arm": {"rotate": [{"time": 0, "value": -20}]}}}
  }
})";

// Parses the text anew on each call, so callers do not share an object. Broken text would throw a
// ContentFailure here, in the middle of the calling test.
inline std::shared_ptr<const platform::animation::SkeletonData> sampleSkeleton() {
  return std::make_shared<const platform::animation::SkeletonData>(
      platform::animation::SkeletonData::parse(kSampleSkeleton, "sample.json"));
}

}  // namespace animation_test
