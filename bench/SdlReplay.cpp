// The benchmark binary's own entry points for the SDL calls the game draws with. The game's code is
// linked into this binary, so its calls come here; each is noted while recording and passed on to SDL,
// found behind this binary (RTLD_NEXT).
#include "SdlReplay.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// Looks a symbol up in the objects loaded after this binary. Calling the SDL name directly from an
// entry point would land in that same entry point again and recurse. A missing symbol aborts, so
// callers never get a null pointer.
template <class F>
F real(const char* name) {
  // dlsym returns an object pointer, so its bits are copied into the function pointer below; that
  // needs both to have the same size.
  static_assert(sizeof(F) == sizeof(void*));
  void* found = dlsym(RTLD_NEXT, name);
  if (!found) std::abort();
  F f;
  __builtin_memcpy(&f, &found, sizeof f);
  return f;
}

// Declares a function-local static called real_NAME, so the lookup runs once for each function
// that uses the macro. Its type comes from the SDL header's declaration and cannot drift from it.
#define REAL(name) static const auto real_##name = real<decltype(&name)>(#name)

// One kind for each entry point below. A new entry point needs its kind here and its case in
// play(), or its calls are missing from the replay.
enum class Kind : std::uint8_t {
  Clear, DrawColour, DrawBlend, Clip, FillRects, Geometry, Copy, CopyF, TextureBlend, TextureColour, TextureAlpha,
  Target, Present
};

// The entry points fill this by position, so the order of the fields matters: {Kind::TextureAlpha,
// nullptr, texture, alpha} puts alpha into a. Renderer and texture are plain pointers, not owned,
// and must still be alive when play() runs.
struct Call {
  Kind kind;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  // Blend modes and the texture alpha sit in a. FillRects keeps its rectangle count in a; Geometry
  // its vertex count in a and its index count in b.
  int a = 0, b = 0, c = 0, d = 0;  // colours, modes, counts
  // Offsets rather than pointers, because the lists may move as they grow. After a first call with
  // 3 rectangles, a second one has first = 3.
  std::uint32_t first = 0, second = 0;  // into the lists below
  // SDL gives a null rectangle a meaning of its own (the whole texture or target, or no clipping),
  // so its absence is kept apart from an empty rectangle.
  bool hasSource = false, hasDestination = false;
  SDL_Rect source{}, destination{};
  SDL_FRect destinationF{};
};

struct Recording {
  bool on = false;
  std::vector<Call> calls;
  std::vector<SDL_FRect> rects;
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  Recording() {
    // Room made ahead keeps list growth out of the recorded frame's time; a frame that needs more
    // than 16384 calls still works, but reallocates.
    calls.reserve(1 << 14);
    rects.reserve(1 << 17);
    vertices.reserve(1 << 16);
    indices.reserve(1 << 12);
  }
};

// Made at first use, so an SDL call made during static initialisation finds it ready.
Recording& recording() {
  static Recording r;
  return r;
}

void note(const Call& call) {
  if (recording().on) recording().calls.push_back(call);
}

}  // namespace

extern "C" {

int SDL_RenderClear(SDL_Renderer* renderer) {
  REAL(SDL_RenderClear);
  note({Kind::Clear, renderer});
  return real_SDL_RenderClear(renderer);
}

int SDL_SetRenderDrawColor(SDL_Renderer* renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
  REAL(SDL_SetRenderDrawColor);
  note({Kind::DrawColour, renderer, nullptr, r, g, b, a});
  return real_SDL_SetRenderDrawColor(renderer, r, g, b, a);
}

int SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode) {
  REAL(SDL_SetRenderDrawBlendMode);
  note({Kind::DrawBlend, renderer, nullptr, static_cast<int>(mode)});
  return real_SDL_SetRenderDrawBlendMode(renderer, mode);
}

int SDL_RenderSetClipRect(SDL_Renderer* renderer, const SDL_Rect* rect) {
  REAL(SDL_RenderSetClipRect);
  Call call{Kind::Clip, renderer};
  call.hasDestination = rect != nullptr;
  if (rect) call.destination = *rect;
  note(call);
  return real_SDL_RenderSetClipRect(renderer, rect);
}

int SDL_RenderFillRectsF(SDL_Renderer* renderer, const SDL_FRect* rects, int count) {
  REAL(SDL_RenderFillRectsF);
  // An empty call is passed on to SDL but not noted.
  if (recording().on && count > 0) {
    Call call{Kind::FillRects, renderer};
    // Taken before the insert, so that it points at this call's first rectangle.
    call.first = static_cast<std::uint32_t>(recording().rects.size());
    call.a = count;
    recording().rects.insert(recording().rects.end(), rects, rects + count);
    note(call);
  }
  return real_SDL_RenderFillRectsF(renderer, rects, count);
}

int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int count,
                       const int* indices, int indexCount) {
  REAL(SDL_RenderGeometry);
  if (recording().on && count > 0) {
    // Without indices the count is stored as 0, which play() turns back into a null index pointer.
    Call call{Kind::Geometry, renderer, texture, count, indices ? indexCount : 0};
    call.first = static_cast<std::uint32_t>(recording().vertices.size());
    call.second = static_cast<std::uint32_t>(recording().indices.size());
    recording().vertices.insert(recording().vertices.end(), vertices, vertices + count);
    if (indices) recording().indices.insert(recording().indices.end(), indices, indices + indexCount);
    note(call);
  }
  return real_SDL_RenderGeometry(renderer, texture, vertices, count, indices, indexCount);
}

int SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect* destination) {
  REAL(SDL_RenderCopy);
  Call call{Kind::Copy, renderer, texture};
  call.hasSource = source != nullptr;
  call.hasDestination = destination != nullptr;
  if (source) call.source = *source;
  if (destination) call.destination = *destination;
  note(call);
  return real_SDL_RenderCopy(renderer, texture, source, destination);
}

int SDL_RenderCopyF(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* destination) {
  REAL(SDL_RenderCopyF);
  Call call{Kind::CopyF, renderer, texture};
  call.hasSource = source != nullptr;
  call.hasDestination = destination != nullptr;
  if (source) call.source = *source;
  if (destination) call.destinationF = *destination;
  note(call);
  return real_SDL_RenderCopyF(renderer, texture, source, destination);
}

// Texture state is noted in sequence with the draws, since a later copy of the texture depends on
// it.
int SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode mode) {
  REAL(SDL_SetTextureBlendMode);
  note({Kind::TextureBlend, nullptr, texture, static_cast<int>(mode)});
  return real_SDL_SetTextureBlendMode(texture, mode);
}

int SDL_SetTextureColorMod(SDL_Texture* texture, Uint8 r, Uint8 g, Uint8 b) {
  REAL(SDL_SetTextureColorMod);
  note({Kind::TextureColour, nullptr, texture, r, g, b});
  return real_SDL_SetTextureColorMod(texture, r, g, b);
}

int SDL_SetTextureAlphaMod(SDL_Texture* texture, Uint8 alpha) {
  REAL(SDL_SetTextureAlphaMod);
  note({Kind::TextureAlpha, nullptr, texture, alpha});
  return real_SDL_SetTextureAlphaMod(texture, alpha);
}

int SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture) {
  REAL(SDL_SetRenderTarget);
  note({Kind::Target, renderer, texture});
  return real_SDL_SetRenderTarget(renderer, texture);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  REAL(SDL_RenderPresent);
  note({Kind::Present, renderer});
  real_SDL_RenderPresent(renderer);
}

}  // extern "C"

namespace bench::sdlReplay {

// Clearing keeps the lists' capacity for the next frame. Stopping leaves the calls in place, ready
// for play().
void record(bool on) {
  Recording& r = recording();
  if (on) {
    r.calls.clear();
    r.rects.clear();
    r.vertices.clear();
    r.indices.clear();
  }
  r.on = on;
}

std::size_t callsNoted() { return recording().calls.size(); }

// Goes through the real_ pointers and not the entry points, so a replay is never noted and cannot
// grow the list it walks. The recording is left unchanged, and the calls run in their original
// order, because colours, clip and target carry over from one to the next.
void play() {
  REAL(SDL_RenderClear);
  REAL(SDL_SetRenderDrawColor);
  REAL(SDL_SetRenderDrawBlendMode);
  REAL(SDL_RenderSetClipRect);
  REAL(SDL_RenderFillRectsF);
  REAL(SDL_RenderGeometry);
  REAL(SDL_RenderCopy);
  REAL(SDL_RenderCopyF);
  REAL(SDL_SetTextureBlendMode);
  REAL(SDL_SetTextureColorMod);
  REAL(SDL_SetTextureAlphaMod);
  REAL(SDL_SetRenderTarget);
  REAL(SDL_RenderPresent);
  const Recording& r = recording();
  for (const Call& c : r.calls) {
    switch (c.kind) {
      case Kind::Clear: real_SDL_RenderClear(c.renderer); break;
      case Kind::DrawColour:
        real_SDL_SetRenderDrawColor(c.renderer, static_cast<Uint8>(c.a), static_cast<Uint8>(c.b), static_cast<Uint8>(c.c),
                                    static_cast<Uint8>(c.d));
        break;
      case Kind::DrawBlend: real_SDL_SetRenderDrawBlendMode(c.renderer, static_cast<SDL_BlendMode>(c.a)); break;
      case Kind::Clip: real_SDL_RenderSetClipRect(c.renderer, c.hasDestination ? &c.destination : nullptr); break;
      case Kind::FillRects: real_SDL_RenderFillRectsF(c.renderer, r.rects.data() + c.first, c.a); break;
      case Kind::Geometry:
        // The offsets are turned into pointers only here, when the lists no longer grow.
        real_SDL_RenderGeometry(c.renderer, c.texture, r.vertices.data() + c.first, c.a,
                                c.b > 0 ? r.indices.data() + c.second : nullptr, c.b);
        break;
      case Kind::Copy:
        real_SDL_RenderCopy(c.renderer, c.texture, c.hasSource ? &c.source : nullptr, c.hasDestination ? &c.destination : nullptr);
        break;
      case Kind::CopyF:
        real_SDL_RenderCopyF(c.renderer, c.texture, c.hasSource ? &c.source : nullptr,
                             c.hasDestination ? &c.destinationF : nullptr);
        break;
      case Kind::TextureBlend: real_SDL_SetTextureBlendMode(c.texture, static_cast<SDL_BlendMode>(c.a)); break;
      case Kind::TextureColour:
        real_SDL_SetTextureColorMod(c.texture, static_cast<Uint8>(c.a), static_cast<Uint8>(c.b), static_cast<Uint8>(c.c));
        break;
      case Kind::TextureAlpha: real_SDL_SetTextureAlphaMod(c.texture, static_cast<Uint8>(c.a)); break;
      case Kind::Target: real_SDL_SetRenderTarget(c.renderer, c.texture); break;
      case Kind::Present: real_SDL_RenderPresent(c.renderer); break;
    }
  }
}

}  // namespace bench::sdlReplay
