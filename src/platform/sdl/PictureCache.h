#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "platform/render/Painter.h"
#include "platform/sdl/TriangleDrawer.h"

namespace platform::sdl {

// Interface pictures (icons, badges, panels) kept drawn in textures, one for each look and size in
// pixels, so a frame copies a texture instead of blending the picture's triangles again. A picture
// is drawn into a render target the second time it is asked for in the same look and place within a
// pixel, and drawn from there while it is asked for; one that changes every frame (a growing bar)
// goes on being drawn as triangles. What a texture holds is what the triangles would have drawn: a GPU
// renderer keeps the texture drawn into and blends its premultiplied colours as they are (nothing is
// read back); the software one reads the pixels and takes the colours back out of the premultiplied
// sums, so see-through parts stay see-through.
class PictureCache {
 public:
  explicit PictureCache(SDL_Renderer* renderer);
  ~PictureCache();
  PictureCache(const PictureCache&) = delete;
  PictureCache& operator=(const PictureCache&) = delete;

  // Copies the kept picture into the rectangle; false when there is none yet.
  bool draw(const PictureKey& key, Vec2 topLeft, Vec2 size);
  // Draws the picture's triangles (window pixels), from a new texture when it is wanted again.
  void draw(const PictureKey& key, Vec2 topLeft, Vec2 size, const std::vector<animation::Vertex>& vertices);
  // Lets go of pictures not drawn for a while; call once per frame.
  void endFrame();

  std::size_t keptTextures() const;
  std::size_t looksKnown() const { return kept_.size(); }  // with a texture or waiting to be seen again
  std::uint64_t made() const { return made_; }

 private:
  // The look, the size and the fraction of a pixel at which the rectangle starts: within a pixel the
  // triangles cover other pixels.
  struct Key {
    PictureKey picture;
    float width, height, offsetX, offsetY;
    bool operator<(const Key& o) const {
      return std::tie(picture, width, height, offsetX, offsetY) < std::tie(o.picture, o.width, o.height, o.offsetX, o.offsetY);
    }
  };
  struct Kept {
    SDL_Texture* texture = nullptr;  // none until it is asked for a second time
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
  };

  static bool keyFor(const PictureKey& picture, Vec2 topLeft, Vec2 size, Key& key);
  using Entries = std::map<Key, Kept>;
  Entries::iterator keep(const Key& key);
  void letGo(Entries::iterator it);
  void letGoOfTheOnceSeen();
  void copy(const Kept& kept, Vec2 topLeft);
  void triangles(const std::vector<animation::Vertex>& vertices, Vec2 shift);
  bool make(Kept& kept, Vec2 topLeft, Vec2 size, const std::vector<animation::Vertex>& vertices);
  bool hold(Kept& kept, SDL_Texture* texture, int width, int height);

  SDL_Renderer* renderer_;
  bool targets_;  // the renderer draws into textures
  std::map<Key, Kept> kept_;
  std::vector<std::map<Key, Kept>::node_type> spare_;
  // Looks first asked for in this frame and in the one before: one not asked for again in the next
  // frame (an animated icon's pose of a moment) is let go of at once.
  std::vector<Entries::iterator> newNow_, newBefore_;
  std::vector<SDL_Vertex> scratch_;
  TriangleDrawer triangles_;
  std::vector<std::uint32_t> pixels_;
  std::uint64_t frame_ = 1;
  std::uint64_t made_ = 0;
};

}  // namespace platform::sdl
