#pragma once
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/Engine.h"
#include "platform/sdl/ColumnIndex.h"
#include "platform/sdl/MotionSmoother.h"
#include "platform/sdl/WorldMesh.h"
#include "platform/sdl/WorldView.h"

namespace platform {
class SkyGradient;
class VirtualCamera;
}  // namespace platform

namespace platform::sdl {

// The bars beside or above the view of a window narrower than 4:3 or wider than 21:9.
inline constexpr Color kLetterboxColor{0.04f, 0.04f, 0.06f, 1};

// Draws the engine's world each frame: the sky, then every active sprite, particle emitter and
// skeleton by sorting order and then creation order, in the view of the main camera (as wide as the
// window, within 4:3 and 21:9), smoothed between physics steps.
class WorldRenderer : public EngineSystem {
 public:
  WorldRenderer(Engine& engine, SDL_Renderer* renderer);
  ~WorldRenderer() override;
  WorldRenderer(const WorldRenderer&) = delete;
  WorldRenderer& operator=(const WorldRenderer&) = delete;

  // Clears the whole output to the bar colour and draws the world into the view. Does not present.
  void draw(int outputWidth, int outputHeight);

  const WorldView& view() const { return view_; }  // as of the last draw
  std::size_t vertexCount() const { return mesh_.vertices().size(); }
  // What the last draw gave shapes to: sprites, skeletons and particles near the view.
  std::size_t drawnCount() const { return items_.size(); }
  MotionSmoother& smoother() { return smoother_; }
  // For tests: each frame also looks at every drawable and logs an error when the columns found a
  // different set near the view.
  void checkTheColumns(bool on) { checkColumns_ = on; }

  void objectDestroyed(GameObject& object) override;
  void componentSwitched(Component& component, bool on) override;
  void objectMoved(GameObject& object) override;
  bool followsMoves() const override { return true; }

  // How far outside the view a drawable may stand and still be looked at: its drawn place lies
  // between its last two physics states, each within a teleport's distance of where it is now.
  static constexpr float kCullMargin = 2 * MotionSmoother::kTeleportDistance;

 private:
  enum class Kind : std::uint8_t { Sprite, Particles, Skeleton, Sky, Camera };
  // What can be drawn, kept as components are switched on and off, in creation order (objects'
  // creation order, then the order on the object).
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  struct Entry {
    std::uint64_t object;
    std::uint64_t position;  // on the object
    Kind kind;
    const Component* component;
    bool unfiled = true;  // to be filed in `columns_` at the next draw
    Key key() const { return {object, position}; }
  };
  struct Item {
    int order;
    Key key;
    Kind kind;
    const Component* component;
  };

  void registerAll();
  void clearAround(const PixelRect& viewport, int outputWidth, int outputHeight);
  void collect();
  void collectVisible();
  void buildMesh();
  bool mayShow(const Entry& entry) const;
  void checkAgainstEveryDrawable();
  float spriteReach(const Entry& entry) const;
  Entry* find(const Key& key);
  void markUnfiled(Entry& entry);
  void fileTheMoved();
  struct Stretch {
    float left, right;
  };
  // The stretch of world x the entry can draw in until it is next reported moved; none for what
  // is to be looked at every frame.
  std::optional<Stretch> reachOf(const Entry& entry);

  Engine& engine_;
  SDL_Renderer* renderer_;
  MotionSmoother smoother_;
  WorldMesh mesh_;
  WorldView view_;
  std::vector<Entry> entries_;
  // Sprites and skeletons by the stretch of x they can reach, particles and what follows a driver
  // everywhere: a frame looks only at what the view's columns hold.
  ColumnIndex<Key> columns_{8.0f};
  std::vector<Key> unfiled_;  // moved, switched on or grown since the last draw
  std::vector<Key> filing_;
  std::vector<Item> items_;
  std::vector<const SkyGradient*> skies_;
  const VirtualCamera* camera_ = nullptr;
  // From the last pose made of each; nodes from the recycler, as every dust puff is one.
  std::unordered_map<const Component*, float, std::hash<const Component*>, std::equal_to<const Component*>,
                     Recycling<std::pair<const Component* const, float>>>
      skeletonReach_;
  bool reportedDrawFailure_ = false;
  bool checkColumns_ = false;
};

}  // namespace platform::sdl
