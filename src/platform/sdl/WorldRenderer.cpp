#include "platform/sdl/WorldRenderer.h"

#include "platform/sdl/TriangleDrawer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SkyGradient.h"
#include "platform/render/SpriteRenderer.h"

namespace platform::sdl {

namespace {
constexpr std::size_t kMovesNotedAtOnce = 1024;
}  // namespace

WorldRenderer::WorldRenderer(Engine& engine, SDL_Renderer* renderer)
    : engine_(engine), renderer_(renderer), smoother_(engine), mesh_(engine.log()) {
  SDL_RendererInfo info{};
  mesh_.drawForSoftwareRenderer(SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::string_view(info.name) == "software");
  // Room for what a busy frame moves (a card of coins flying in), so that noting it allocates nothing.
  unfiled_.reserve(kMovesNotedAtOnce);
  filing_.reserve(kMovesNotedAtOnce);
  engine_.addSystem(*this);
  engine_.worldDrawerAdded(true);
  registerAll();
}

WorldRenderer::~WorldRenderer() {
  engine_.worldDrawerAdded(false);
  engine_.removeSystem(*this);
}

void WorldRenderer::objectDestroyed(GameObject& object) {
  for (const auto& c : object.components()) {
    mesh_.forget(*c);
    skeletonReach_.erase(c.get());
  }
}

// A move of an object moves everything below it: their drawables are filed again at the next draw.
void WorldRenderer::objectMoved(GameObject& object) {
  // A driver that only scales stays within what its drawables were filed by.
  if (object.settlingFromSource() && object.transformSource()->largestScaleOnly() >= 0) return;
  const auto first = std::lower_bound(entries_.begin(), entries_.end(), Key{object.id(), 0},
                                      [](const Entry& e, const Key& k) { return e.key() < k; });
  for (auto it = first; it != entries_.end() && it->object == object.id(); ++it) markUnfiled(*it);
  for (GameObject* child : object.children()) objectMoved(*child);
}

void WorldRenderer::markUnfiled(Entry& entry) {
  if (entry.unfiled) return;
  entry.unfiled = true;
  unfiled_.push_back(entry.key());
}

WorldRenderer::Entry* WorldRenderer::find(const Key& key) {
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), key,
                                   [](const Entry& e, const Key& k) { return e.key() < k; });
  return at != entries_.end() && at->key() == key ? &*at : nullptr;
}

namespace {
std::optional<std::uint8_t> drawnKind(const Component& c) {
  if (dynamic_cast<const SpriteRenderer*>(&c)) return 0;
  if (dynamic_cast<const ParticleEmitter*>(&c)) return 1;
  if (dynamic_cast<const SkeletonAnimation*>(&c)) return 2;
  if (dynamic_cast<const SkyGradient*>(&c)) return 3;
  if (dynamic_cast<const VirtualCamera*>(&c)) return 4;
  return std::nullopt;
}

std::uint64_t positionOn(const GameObject& o, const Component& c) {
  const auto& all = o.components();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].get() == &c) return i;
  return all.size();
}
}  // namespace

// What is active when the renderer starts; from then on the engine reports every switch.
void WorldRenderer::registerAll() {
  entries_.clear();
  for (const auto& object : engine_.objects()) {
    if (object->isCondemned() || !object->activeInHierarchy()) continue;
    for (const auto& component : object->components())
      if (component->enabled()) componentSwitched(*component, true);
  }
}

void WorldRenderer::componentSwitched(Component& component, bool on) {
  const auto kind = drawnKind(component);
  if (!kind) return;
  const GameObject& o = component.gameObject();
  const Entry entry{o.id(), positionOn(o, component), static_cast<Kind>(*kind), &component};
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), entry,
                                   [](const Entry& a, const Entry& b) { return a.key() < b.key(); });
  const bool present = at != entries_.end() && at->component == &component;
  if (on && !present) {
    entries_.insert(at, entry);
    unfiled_.push_back(entry.key());
  }
  if (!on && present) {
    columns_.remove(entry.key());
    entries_.erase(at);
  }
}

// How far from its object's origin a sprite can draw.
float WorldRenderer::spriteReach(const Entry& entry) const {
  const auto& s = *static_cast<const SpriteRenderer*>(entry.component);
  float reach = 0;
  if (s.shape == "polygon") {
    for (const Vec3& q : s.points) reach = std::max(reach, std::hypot(q.x, q.y));
  } else {
    const float x0 = -s.pivot.x * s.size.x, y0 = -s.pivot.y * s.size.y;
    reach = std::hypot(std::max(std::abs(x0), std::abs(x0 + s.size.x)), std::max(std::abs(y0), std::abs(y0 + s.size.y)));
  }
  const Vec3 scale = entry.component->gameObject().lossyScale();
  return reach * std::max(std::abs(scale.x), std::abs(scale.y)) + s.outlineWidth;
}

// Whether a drawable can reach into the view; false only for what surely cannot.
bool WorldRenderer::mayShow(const Entry& entry) const {
  const GameObject& o = entry.component->gameObject();
  const Vec3 p = o.position();
  switch (entry.kind) {
    case Kind::Sprite:
      return view_.touches({p.x, p.y}, spriteReach(entry) + kCullMargin);
    case Kind::Skeleton: {
      const auto found = skeletonReach_.find(entry.component);
      return found == skeletonReach_.end() || view_.touches({p.x, p.y}, found->second + kCullMargin);
    }
    case Kind::Particles:
      return !static_cast<const ParticleEmitter*>(entry.component)->particles().empty();
    default:
      return true;
  }
}

void WorldRenderer::collect() {
  items_.clear();
  skies_.clear();
  camera_ = nullptr;
  for (const Entry& entry : entries_) {
    if (entry.kind == Kind::Sky) {
      skies_.push_back(static_cast<const SkyGradient*>(entry.component));
    } else if (entry.kind == Kind::Camera) {
      const auto* cam = static_cast<const VirtualCamera*>(entry.component);
      if (!camera_ && cam->mainCamera) camera_ = cam;
    }
  }
}

// Files what moved, was switched on or grew by the stretch of x it can reach from where it is now.
// What a transform driver moves changes unannounced until someone asks: below a driver that only
// scales (a coin's pulse) it is filed by the most it can reach at the driver's largest size; below
// any other, and particles, which fly free of their emitter, it is looked at every frame.
void WorldRenderer::fileTheMoved() {
  // Asking where things are may settle a driver, which reports a move: that is filed next time.
  filing_.swap(unfiled_);
  for (const Key& key : filing_) {
    Entry* entry = find(key);
    if (!entry || !entry->unfiled) continue;
    entry->unfiled = false;
    if (entry->kind == Kind::Sky || entry->kind == Kind::Camera) continue;
    if (entry->kind == Kind::Sprite) mesh_.prepare(*static_cast<const SpriteRenderer*>(entry->component));
    const std::optional<Stretch> stretch = reachOf(*entry);
    if (!stretch)
      columns_.fileEverywhere(key);
    else
      columns_.file(key, stretch->left, stretch->right);
  }
  filing_.clear();
}

std::optional<WorldRenderer::Stretch> WorldRenderer::reachOf(const Entry& entry) {
  float reach = -1;
  if (entry.kind == Kind::Sprite) reach = spriteReach(entry);
  if (entry.kind == Kind::Skeleton)
    if (const auto known = skeletonReach_.find(entry.component); known != skeletonReach_.end()) reach = known->second;
  if (!(reach >= 0)) return std::nullopt;
  const GameObject& o = entry.component->gameObject();
  const GameObject* driven = nullptr;
  for (const GameObject* up = &o; up; up = up->parent()) {
    const GameObject::TransformSource* source = up->transformSource();
    if (!source) continue;
    if (driven || source->largestScaleOnly() < 0) return std::nullopt;
    driven = up;
  }
  const Vec3 p = o.position();
  float x = p.x;
  if (driven) {
    // Everything below the driven object scales with it about its origin.
    const Vec3 centre = driven->position();
    const float now = std::abs(driven->localScale().x);
    if (!(now > 0)) return std::nullopt;
    const float growth = std::max(1.0f, driven->transformSource()->largestScaleOnly() / now);
    reach = (std::hypot(p.x - centre.x, p.y - centre.y) + reach) * growth;
    x = centre.x;
  }
  const float r = reach + kCullMargin + 1;  // a unit more, against rounding
  return Stretch{x - r, x + r};
}

// Everything that may show, by sorting order and then creation order.
void WorldRenderer::collectVisible() {
  fileTheMoved();
  const float halfWidth = view_.width() * 0.5f;
  columns_.forEachMeeting(view_.centre.x - halfWidth, view_.centre.x + halfWidth, [&](const Key& key) {
    const Entry* entry = find(key);
    if (!entry || !mayShow(*entry)) return;
    const Component* c = entry->component;
    int order = 0;
    switch (entry->kind) {
      case Kind::Sprite: order = static_cast<const SpriteRenderer*>(c)->sortingOrder; break;
      case Kind::Particles: order = static_cast<const ParticleEmitter*>(c)->sortingOrder; break;
      case Kind::Skeleton: order = static_cast<const SkeletonAnimation*>(c)->sortingOrder; break;
      default: return;
    }
    items_.push_back({order, key, entry->kind, c});
  });
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    return a.order != b.order ? a.order < b.order : a.key < b.key;
  });
  if (checkColumns_) checkAgainstEveryDrawable();
}

void WorldRenderer::checkAgainstEveryDrawable() {
  std::vector<Key> everyOne, found;
  for (const Entry& entry : entries_)
    if ((entry.kind == Kind::Sprite || entry.kind == Kind::Particles || entry.kind == Kind::Skeleton) && mayShow(entry))
      everyOne.push_back(entry.key());
  for (const Item& item : items_) found.push_back(item.key);
  std::sort(found.begin(), found.end());
  if (found != everyOne)
    engine_.log().error(fmt::format("The view's columns found {} drawables near the view, looking at every one {}",
                                    found.size(), everyOne.size()));
}

// Back to front, or nearest first where the mesh would have it so (see WorldMesh).
void WorldRenderer::buildMesh() {
  mesh_.begin(view_);
  const auto skies = [&] {
    if (skies_.empty()) mesh_.sky(nullptr);
    for (std::size_t i = 0; i < skies_.size(); ++i) mesh_.sky(skies_[mesh_.frontToBack() ? skies_.size() - 1 - i : i]);
  };
  if (!mesh_.frontToBack()) skies();
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const Item& item = items_[mesh_.frontToBack() ? items_.size() - 1 - i : i];
    const GameObject& object = item.component->gameObject();
    switch (item.kind) {
      case Kind::Sprite:
        mesh_.sprite(*static_cast<const SpriteRenderer*>(item.component), smoother_.place(object));
        break;
      case Kind::Particles:
        // Particles live in world space and move in frame ticks: nothing to smooth.
        mesh_.particles(*static_cast<const ParticleEmitter*>(item.component));
        break;
      case Kind::Skeleton: {
        const float reach = mesh_.skeleton(*static_cast<const SkeletonAnimation*>(item.component),
                                           smoother_.place(object) - object.position());
        // A pose that reaches further, or the first, files the skeleton anew for the next frame.
        const auto [known, isNew] = skeletonReach_.try_emplace(item.component, reach);
        if (isNew || known->second != reach) {
          known->second = reach;
          if (Entry* entry = find(item.key)) markUnfiled(*entry);
        }
        break;
      }
      default:
        break;
    }
  }
  if (mesh_.frontToBack()) skies();
  mesh_.finish();
}

// The bars' colour everywhere but where the world covers every pixel with something opaque anyway.
void WorldRenderer::clearAround(const PixelRect& viewport, int outputWidth, int outputHeight) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const SDL_Color bars = toSdlColor(kLetterboxColor);
  SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
  if (viewport.empty() || !mesh_.coversView()) {
    SDL_RenderClear(renderer_);
  } else {
    const auto w = static_cast<float>(outputWidth), h = static_cast<float>(outputHeight);
    const auto x0 = static_cast<float>(viewport.x), y0 = static_cast<float>(viewport.y);
    const auto x1 = static_cast<float>(viewport.x + viewport.w), y1 = static_cast<float>(viewport.y + viewport.h);
    const SDL_FRect around[] = {{0, 0, w, y0}, {0, y1, w, h - y1}, {0, y0, x0, y1 - y0}, {x1, y0, w - x1, y1 - y0}};
    for (const SDL_FRect& bar : around)
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRectsF(renderer_, &bar, 1);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void WorldRenderer::draw(int outputWidth, int outputHeight) {
  const PixelRect viewport = letterboxRect(outputWidth, outputHeight);
  if (viewport.empty()) return clearAround(viewport, outputWidth, outputHeight);  // a minimised window
  collect();
  view_ = cameraView(camera_, smoother_, viewport);
  collectVisible();
  buildMesh();
  // What is far from the view need not be followed; what comes near is followed long before it shows.
  smoother_.forgetOutside(view_.centre, {view_.width() * 0.5f + 2 * kCullMargin, view_.height * 0.5f + 2 * kCullMargin});
  clearAround(viewport, outputWidth, outputHeight);

  const SDL_Rect clip{viewport.x, viewport.y, viewport.w, viewport.h};
  SDL_RenderSetClipRect(renderer_, &clip);
  for (const WorldMesh::Run& run : mesh_.runs()) {
    SDL_SetRenderDrawBlendMode(renderer_, run.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    int failed = 0;
    if (run.kind == WorldMesh::Run::Kind::Rects) {
      SDL_SetRenderDrawColor(renderer_, run.color.r, run.color.g, run.color.b, run.color.a);
      failed = fillRects(renderer_, mesh_.rects().data() + run.first, run.count);
    } else {
      failed = SDL_RenderGeometry(renderer_, nullptr, mesh_.vertices().data() + run.first, run.count, nullptr, 0);
    }
    if (failed != 0 && !reportedDrawFailure_) {
      reportedDrawFailure_ = true;
      engine_.log().error(fmt::format("Drawing the world failed: {}", SDL_GetError()));
    }
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

}  // namespace platform::sdl
