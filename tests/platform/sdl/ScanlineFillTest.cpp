// Filling outlines a row at a time: a pixel belongs to an outline when its centre does, so a hollow
// shape keeps its hollow, and two outlines that share an edge neither overlap nor leave a gap.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/ScanlineFill.h"

namespace platform::sdl {
namespace {

// How many times each pixel of a 20 x 20 grid was covered.
struct Grid {
  std::vector<int> hits = std::vector<int>(400, 0);
  void fill(ScanlineFill& f, const std::vector<Vec2>& outline) {
    f.fill(outline, [&](int y, int x0, int x1) {
      for (int x = x0; x < x1; ++x) ++hits[y * 20 + x];
    });
  }
  int at(int x, int y) const { return hits[y * 20 + x]; }
  int total() const {
    int n = 0;
    for (int h : hits) n += h;
    return n;
  }
};

TEST(ScanlineFill, AConcaveOutlineCoversExactlyItsPixels) {
  ScanlineFill f;
  f.clip(20, 20);
  Grid g;
  // An L: 10 x 10 less its top right 5 x 5.
  g.fill(f, {{2, 2}, {7, 2}, {7, 7}, {12, 7}, {12, 12}, {2, 12}});
  EXPECT_EQ(g.total(), 75);
  EXPECT_EQ(g.at(3, 3), 1);
  EXPECT_EQ(g.at(9, 3), 0) << "the notch stays empty";
  EXPECT_EQ(g.at(11, 11), 1);
}

TEST(ScanlineFill, OutlinesSharingAnEdgeNeitherOverlapNorLeaveAGap) {
  ScanlineFill f;
  f.clip(20, 20);
  Grid g;
  // A box of 13.3 x 11.6 cut along a slanted diagonal, corners between pixels.
  const Vec2 a{1.3f, 2.7f}, b{14.6f, 2.7f}, c{14.6f, 14.3f}, d{1.3f, 14.3f};
  g.fill(f, {a, b, c});
  g.fill(f, {a, c, d});
  Grid whole;
  whole.fill(f, {a, b, c, d});
  EXPECT_EQ(g.hits, whole.hits);
  for (int h : g.hits) EXPECT_LE(h, 1);
}

TEST(ScanlineFill, WhatLiesOutsideTheClipIsLeftOut) {
  ScanlineFill f;
  f.clip(20, 20);
  Grid g;
  g.fill(f, {{-50, -50}, {10, -50}, {10, 30}, {-50, 30}});
  EXPECT_EQ(g.total(), 10 * 20);
}

}  // namespace
}  // namespace platform::sdl
