#pragma once
#include <SDL.h>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Math.h"
#include "platform/animation/Pose.h"
#include "platform/sdl/ScanlineFill.h"
#include "platform/sdl/SpanCompositor.h"
#include "platform/sdl/WorldView.h"

namespace platform {
class Component;
class Log;
class ParticleEmitter;
class SkeletonAnimation;
class SkyGradient;
class SpriteRenderer;
}  // namespace platform

namespace platform::sdl {

// Turns what is drawn into what an SDL renderer draws fastest. For a renderer on a graphics card, one
// list of window-pixel triangles for SDL_RenderGeometry, in the order the calls come (back to front),
// in as few batches as blending allows: a batch ends only where blending starts or stops (boxes and
// the sky are triangles too). For SDL's software renderer, rows of pixels (see ScanlineFill) put
// together by a SpanCompositor, the calls coming nearest first (`frontToBack`). Every buffer is kept
// from frame to frame, so a steady scene allocates nothing.
class WorldMesh {
 public:
  explicit WorldMesh(Log& log);

  // For SDL's software renderer: shapes are filled and outlined as rows of whole pixels, of which
  // what a nearer opaque shape covers is left out, and what is still drawn as triangles (of several
  // colours) has its corners on whole pixels. That renderer keeps a triangle's corners to half pixels
  // and sizes its bounding box from their differences, so a narrow slice can lose its last column and
  // a circle's strip would show a hairline crack.
  void drawForSoftwareRenderer(bool software) { software_ = software; }
  // Whether drawing calls come nearest first (for the software renderer) rather than back to front.
  bool frontToBack() const { return software_; }

  void begin(const WorldView& view);
  // After the last drawing call of the frame.
  void finish();
  // Whether what the frame draws leaves no pixel of the view uncovered by something opaque (known for
  // the software renderer only: false for the others).
  bool coversView() const { return software_ && coversView_; }
  // The sky across the whole view; without one, a plain backdrop.
  void sky(const SkyGradient* sky);
  // A sprite whose object is drawn at `drawnAt` (its interpolated world position).
  void sprite(const SpriteRenderer& sprite, Vec3 drawnAt);
  void particles(const ParticleEmitter& emitter);
  // A skeleton's pose shifted by `offset`, the interpolation of its object. Returns how far the pose
  // reaches from its object, in world units.
  float skeleton(const SkeletonAnimation& skeleton, Vec3 offset);

  // Stretches of what is drawn, in drawing order: triangles, or upright rectangles of one colour.
  // Opaque stretches are drawn without blending, and upright rectangles as rectangles, both of which
  // SDL's software renderer does many times faster than blended triangles.
  struct Run {
    enum class Kind : std::uint8_t { Triangles, Rects };
    Kind kind = Kind::Triangles;
    bool blended = false;
    int first = 0;  // into vertices() or rects()
    int count = 0;
    SDL_Color color{};  // of rectangles
  };

  const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
  const std::vector<SDL_FRect>& rects() const { return rects_; }
  const std::vector<Run>& runs() const { return runs_; }
  // Drops what was cached for a component that is going away.
  void forget(const Component& component);
  // Works out now what drawing the sprite needs the first time (a polygon's triangles), so that the
  // frame it first comes into view allocates nothing.
  void prepare(const SpriteRenderer& sprite);

 private:
  struct PolygonFill {
    std::vector<Vec3> points;              // the sprite's points the triangles were made for
    std::vector<std::uint16_t> triangles;  // empty when the outline cannot be filled
    bool made = false;
  };

  const PolygonFill& polygonFill(const SpriteRenderer& sprite);
  bool buildOutline(const SpriteRenderer& sprite);
  void reportOnce(const SpriteRenderer& sprite, const std::string& problem);
  void toPixelPath(const animation::BoneTransform& toPixels);
  void fillConvex(SDL_Color color);
  void fillSoft(Vec2 centre, float solidPart, SDL_Color color);
  void fillSoftInBands(Vec2 centre, float solidPart, SDL_Color color);
  void fillIndexed(const std::vector<std::uint16_t>& triangles, SDL_Color color);
  void stroke(float width, SDL_Color color);
  void fillSpans(const std::vector<Vec2>& outline, SDL_Color color);
  void fillLoops(std::span<const std::vector<Vec2>* const> loops, SDL_Color color);
  bool strokeAsBand(SDL_Color color);
  void fillRect(const SDL_FRect& r, SDL_Color color);  // for SDL's software renderer
  void ellipse(Vec2 centre, Vec2 radii, SDL_Color color);
  void triangle(Vec2 a, Vec2 b, Vec2 c, SDL_Color color);
  float skeletonInRows(const SkeletonAnimation& s, const animation::Pose& pose, Vec3 offset);
  void triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c);
  void rect(const SDL_FRect& r, SDL_Color color);

  Log& log_;
  WorldView view_;
  animation::BoneTransform worldToPixels_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<SDL_FRect> rects_;
  std::vector<Run> runs_;
  std::vector<Vec2> outline_;  // the shape being drawn, in the object's space
  std::vector<Vec2> path_;     // the same in window pixels
  std::vector<Vec2> miters_;
  std::vector<Vec2> strokePath_;
  std::vector<Vec2> bandOuter_, bandInner_;
  std::vector<animation::Vertex> poseTriangles_;
  std::unordered_map<const SpriteRenderer*, PolygonFill> polygons_;
  std::unordered_set<const SpriteRenderer*> reported_;
  ScanlineFill scanline_;
  SpanCompositor compositor_;
  std::vector<SpanCompositor::Run> composed_;
  std::vector<Vec2> quad_;
  std::vector<Vec2> triangleOutline_;  // kept for its memory
  bool software_ = false;
  bool coversView_ = false;
};

SDL_Color toSdlColor(Color c);
inline bool sameColour(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace platform::sdl
