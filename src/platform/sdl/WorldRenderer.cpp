#include "platform/sdl/WorldRenderer.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SkyGradient.h"
#include "platform/render/SpriteRenderer.h"

namespace platform::sdl {

WorldRenderer::WorldRenderer(Engine& engine, SDL_Renderer* renderer)
    : engine_(engine), renderer_(renderer), smoother_(engine), mesh_(engine.log()) {
  engine_.addSystem(*this);
}

WorldRenderer::~WorldRenderer() { engine_.removeSystem(*this); }

void WorldRenderer::objectDestroyed(GameObject& object) {
  for (const auto& c : object.components()) mesh_.forget(*c);
}

void WorldRenderer::collect() {
  items_.clear();
  skies_.clear();
  camera_ = nullptr;
  std::uint32_t sequence = 0;
  for (const auto& object : engine_.objects()) {
    if (object->isCondemned() || !object->activeInHierarchy()) continue;
    for (const auto& component : object->components()) {
      const Component* c = component.get();
      if (!c->enabled()) continue;
      if (auto* s = dynamic_cast<const SpriteRenderer*>(c))
        items_.push_back({s->sortingOrder, sequence++, Kind::Sprite, c});
      else if (auto* p = dynamic_cast<const ParticleEmitter*>(c))
        items_.push_back({p->sortingOrder, sequence++, Kind::Particles, c});
      else if (auto* k = dynamic_cast<const SkeletonAnimation*>(c))
        items_.push_back({k->sortingOrder, sequence++, Kind::Skeleton, c});
      else if (auto* sky = dynamic_cast<const SkyGradient*>(c))
        skies_.push_back(sky);
      else if (auto* cam = dynamic_cast<const VirtualCamera*>(c); cam && !camera_ && cam->mainCamera)
        camera_ = cam;
    }
  }
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
  });
}

void WorldRenderer::buildMesh() {
  mesh_.begin(view_);
  if (skies_.empty()) mesh_.sky(nullptr);
  for (const SkyGradient* sky : skies_) mesh_.sky(sky);
  for (const Item& item : items_) {
    const GameObject& object = item.component->gameObject();
    switch (item.kind) {
      case Kind::Sprite:
        mesh_.sprite(*static_cast<const SpriteRenderer*>(item.component), smoother_.place(object));
        break;
      case Kind::Particles:
        // Particles live in world space and move in frame ticks: nothing to smooth.
        mesh_.particles(*static_cast<const ParticleEmitter*>(item.component));
        break;
      case Kind::Skeleton:
        mesh_.skeleton(*static_cast<const SkeletonAnimation*>(item.component),
                       smoother_.place(object) - object.position());
        break;
    }
  }
}

void WorldRenderer::draw(int outputWidth, int outputHeight) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const SDL_Color bars = toSdlColor(kLetterboxColor);
  SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
  SDL_RenderClear(renderer_);

  const PixelRect viewport = letterboxRect(outputWidth, outputHeight);
  if (viewport.empty()) return;  // a minimised window
  collect();
  view_ = cameraView(camera_, smoother_, viewport);
  buildMesh();

  const SDL_Rect clip{viewport.x, viewport.y, viewport.w, viewport.h};
  SDL_RenderSetClipRect(renderer_, &clip);
  for (const WorldMesh::Run& run : mesh_.runs()) {
    SDL_SetRenderDrawBlendMode(renderer_, run.blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    int failed = 0;
    if (run.kind == WorldMesh::Run::Kind::Rects) {
      SDL_SetRenderDrawColor(renderer_, run.color.r, run.color.g, run.color.b, run.color.a);
      failed = SDL_RenderFillRectsF(renderer_, mesh_.rects().data() + run.first, run.count);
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
