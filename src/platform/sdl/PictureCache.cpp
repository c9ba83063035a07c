#include "platform/sdl/PictureCache.h"

#include <cmath>
#include <iterator>

#include "platform/sdl/WorldMesh.h"

namespace platform::sdl {

namespace {
constexpr int kMargin = 1;                      // pixels around the rectangle, for edges rounded out
constexpr int kLargestSide = 4096;              // pixels; larger pictures are drawn as triangles
constexpr std::size_t kMostPictures = 1024;     // looks kept at once
constexpr std::size_t kEntriesMadeAtStart = 256;
constexpr std::uint64_t kPictureKeptFor = 120;  // frames a picture stays without being drawn

// The blend into a clear texture leaves colours multiplied by their coverage; a texture blended
// onto the screen wants them as they were.
void unpremultiply(std::vector<std::uint32_t>& pixels) {
  for (std::uint32_t& p : pixels) {
    const std::uint32_t a = p >> 24;
    if (a == 0 || a == 255) continue;
    const auto channel = [&](int shift) {
      const std::uint32_t c = (p >> shift) & 0xff;
      return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) << shift;
    };
    p = (a << 24) | channel(16) | channel(8) | channel(0);
  }
}
// Blends a texture that holds colours multiplied by their coverage as the triangles themselves would
// have blended: the texture drawn into can be kept as it is, with nothing read back from the GPU.
SDL_BlendMode premultipliedBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}
}  // namespace

PictureCache::PictureCache(SDL_Renderer* renderer)
    : renderer_(renderer), targets_(SDL_RenderTargetSupported(renderer) == SDL_TRUE), triangles_(renderer) {
  // Entries made at once for the looks of a busy screen (the tally's bar grows a look a frame), and
  // room for all that are let go of, so that new looks mid-level allocate nothing.
  spare_.reserve(kMostPictures);
  newNow_.reserve(kMostPictures);
  newBefore_.reserve(kMostPictures);
  for (std::size_t i = 0; i < kEntriesMadeAtStart; ++i) spare_.push_back(kept_.extract(kept_.try_emplace(Key{}).first));
}

PictureCache::~PictureCache() {
  for (auto& [key, kept] : kept_)
    if (kept.texture) SDL_DestroyTexture(kept.texture);
}

bool PictureCache::keyFor(const PictureKey& picture, Vec2 topLeft, Vec2 size, Key& key) {
  key = {picture, size.x, size.y, topLeft.x - std::floor(topLeft.x), topLeft.y - std::floor(topLeft.y)};
  for (const float v : picture.look)
    if (!std::isfinite(v)) return false;
  return std::isfinite(key.width) && std::isfinite(key.height) && std::isfinite(key.offsetX) &&
         std::isfinite(key.offsetY) && key.width > 0 && key.height > 0 && key.width < kLargestSide &&
         key.height < kLargestSide;
}

bool PictureCache::draw(const PictureKey& picture, Vec2 topLeft, Vec2 size) {
  Key key;
  if (!targets_ || !keyFor(picture, topLeft, size, key)) return false;
  const auto it = kept_.find(key);
  if (it == kept_.end() || !it->second.texture) return false;
  it->second.lastUsed = frame_;
  copy(it->second, topLeft);
  return true;
}

void PictureCache::draw(const PictureKey& picture, Vec2 topLeft, Vec2 size,
                        const std::vector<animation::Vertex>& vertices) {
  Key key;
  if (targets_ && keyFor(picture, topLeft, size, key)) {
    auto it = kept_.find(key);
    const bool first = it == kept_.end();
    if (first) {
      it = keep(key);
      newNow_.push_back(it);
    }
    Kept& kept = it->second;
    // Asked for in the frame before too: a picture that keeps changing (a pulsing button whose sizes
    // come round again) is not made anew at every frame.
    const bool wantedBefore = !first && kept.lastUsed + 1 == frame_;
    kept.lastUsed = frame_;
    if (wantedBefore && make(kept, topLeft, size, vertices)) return copy(kept, topLeft);
  }
  triangles(vertices, {0, 0});
}

// A picture that changes every frame (a growing bar) asks for a new key each frame: the entries let
// go of are used again rather than allocated.
std::map<PictureCache::Key, PictureCache::Kept>::iterator PictureCache::keep(const Key& key) {
  if (spare_.empty()) return kept_.try_emplace(key).first;
  auto node = std::move(spare_.back());
  spare_.pop_back();
  node.key() = key;
  node.mapped() = Kept{};
  return kept_.insert(std::move(node)).position;
}

void PictureCache::copy(const Kept& kept, Vec2 topLeft) {
  const SDL_Rect to{static_cast<int>(std::floor(topLeft.x)) - kMargin, static_cast<int>(std::floor(topLeft.y)) - kMargin,
                    kept.width, kept.height};
  SDL_RenderCopy(renderer_, kept.texture, nullptr, &to);
}

void PictureCache::triangles(const std::vector<animation::Vertex>& vertices, Vec2 shift) {
  scratch_.clear();
  for (const auto& v : vertices)
    scratch_.push_back({{v.position.x + shift.x, v.position.y + shift.y}, toSdlColor(v.color), {0, 0}});
  triangles_.draw(scratch_);
}

// Draws the triangles into a clear render target lined up with the screen's pixels as the rectangle
// is, reads them back and keeps them in a texture of their own.
bool PictureCache::make(Kept& kept, Vec2 topLeft, Vec2 size, const std::vector<animation::Vertex>& vertices) {
  const int left = static_cast<int>(std::floor(topLeft.x)) - kMargin;
  const int top = static_cast<int>(std::floor(topLeft.y)) - kMargin;
  const int width = static_cast<int>(std::ceil(topLeft.x + size.x)) + kMargin - left;
  const int height = static_cast<int>(std::ceil(topLeft.y + size.y)) + kMargin - top;
  SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!target) {
    targets_ = false;  // the renderer cannot: everything is drawn as triangles from now on
    return false;
  }
  SDL_Texture* screen = SDL_GetRenderTarget(renderer_);
  Uint8 r, g, b, a;
  SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
  SDL_BlendMode mode;
  SDL_GetRenderDrawBlendMode(renderer_, &mode);

  bool drawn = SDL_SetRenderTarget(renderer_, target) == 0;
  // A renderer that blends premultiplied colours (the GPU ones) keeps the target itself; the software
  // one reads the pixels back, which costs it no more than a copy.
  const bool keepTarget = drawn && SDL_SetTextureBlendMode(target, premultipliedBlend()) == 0;
  if (drawn) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    triangles(vertices, {static_cast<float>(-left), static_cast<float>(-top)});
    if (!keepTarget) {
      pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
      drawn = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), width * 4) == 0;
    }
  }
  SDL_SetRenderTarget(renderer_, screen);
  SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  SDL_SetRenderDrawBlendMode(renderer_, mode);
  if (keepTarget) return hold(kept, target, width, height);
  SDL_DestroyTexture(target);
  if (!drawn) {
    targets_ = false;
    return false;
  }

  unpremultiply(pixels_);
  SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
  if (!texture || SDL_UpdateTexture(texture, nullptr, pixels_.data(), width * 4) != 0) {
    if (texture) SDL_DestroyTexture(texture);
    return false;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return hold(kept, texture, width, height);
}

bool PictureCache::hold(Kept& kept, SDL_Texture* texture, int width, int height) {
  kept.texture = texture;
  kept.width = width;
  kept.height = height;
  ++made_;
  return true;
}

void PictureCache::endFrame() {
  letGoOfTheOnceSeen();
  ++frame_;
  if (kept_.size() > kMostPictures) {
    newBefore_.clear();
    while (!kept_.empty()) letGo(kept_.begin());
  }
  if (frame_ % 60 != 0) return;
  for (auto it = kept_.begin(); it != kept_.end();) {
    const auto next = std::next(it);
    if (it->second.lastUsed + kPictureKeptFor < frame_) letGo(it);
    it = next;
  }
}

// Looks new in the frame before that this frame did not ask for again have no texture and may never
// come back; the next new look takes their entries.
void PictureCache::letGoOfTheOnceSeen() {
  for (const Entries::iterator it : newBefore_)
    if (!it->second.texture && it->second.lastUsed + 1 == frame_) letGo(it);
  newBefore_.swap(newNow_);
  newNow_.clear();
}

void PictureCache::letGo(Entries::iterator it) {
  if (it->second.texture) SDL_DestroyTexture(it->second.texture);
  if (spare_.size() < kMostPictures) spare_.push_back(kept_.extract(it));
  else kept_.erase(it);
}

std::size_t PictureCache::keptTextures() const {
  std::size_t n = 0;
  for (const auto& [key, kept] : kept_) n += kept.texture ? 1 : 0;
  return n;
}

}  // namespace platform::sdl
