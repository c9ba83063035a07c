#include "platform/sdl/SdlPainter.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/sdl/WorldMesh.h"

namespace platform::sdl {

namespace {
constexpr int kLargestText = 512;           // pixels; larger sizes are drawn at this one
constexpr std::size_t kMostFonts = 32;      // sizes kept open at once
constexpr std::size_t kMostLines = 1024;    // rendered lines kept at once
constexpr std::uint64_t kLineKeptFor = 120;  // frames a line stays without being drawn
constexpr std::size_t kLinesMadeAtStart = 128;

// Whether the font has a glyph for every character of the UTF-8 text (a broken sequence counts as
// one it lacks).
bool hasEveryGlyph(TTF_Font* font, std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xe ? 2 : (lead >> 3) == 0x1e ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= utf8.size()) return false;
    Uint32 c = extra == 0 ? lead : lead & (0x3fu >> extra);
    for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3fu);
    if (!TTF_GlyphIsProvided32(font, c)) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

// How far a capital H reaches above the baseline, in pixels (0 when the font has none).
int capHeight(TTF_Font* font) {
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  return TTF_GlyphMetrics32(font, 'H', &minX, &maxX, &minY, &maxY, &advance) == 0 ? maxY : 0;
}
}  // namespace

struct SdlPainter::Font {
  Font() = default;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font() { close(); }
  void close() {
    if (font) TTF_CloseFont(font);
    font = nullptr;
  }
  TTF_Font* font = nullptr;
};

struct SdlPainter::Line {
  ~Line() {
    if (texture) SDL_DestroyTexture(texture);
  }
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  std::uint64_t lastUsed = 0;
};

SdlPainter::SdlPainter(SDL_Renderer* renderer, Log& log, FontFiles fonts)
    : renderer_(renderer), log_(log), files_(std::move(fonts)) {
  // A slot for every face at every size, so that a size met for the first time (a counter popping
  // through its sizes) opens its font without allocating here.
  fonts_ = std::vector<Font>(3 * (kLargestText + 1));
  openFonts_.reserve(kMostFonts);
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) {
    log_.error(fmt::format("The text library could not start ({}): no text is drawn", TTF_GetError()));
    for (bool& m : missing_) m = true;
  }
  // Lines made at once for what a screen shows, so a counter that changes allocates nothing.
  spareLines_.reserve(kMostLines);
  for (std::size_t i = 0; i < kLinesMadeAtStart; ++i) spareLines_.push_back(freshLine());
}

SdlPainter::~SdlPainter() {
  lines_.clear();
  spareLines_.clear();
  closeFonts();
  if (ttfStarted_) TTF_Quit();
}

SdlPainter::Face SdlPainter::faceOf(const TextStyle& style) {
  return style.display ? Face::Display : style.bold ? Face::Bold : Face::Regular;
}

SdlPainter::Font* SdlPainter::font(Face face, int pixels) {
  // Display type is better drawn bold than not at all, and bold better regular than not at all.
  auto missing = [this](Face f) { return missing_[static_cast<int>(f)]; };
  auto plainer = [](Face f) { return f == Face::Display ? Face::Bold : Face::Regular; };
  while (face != Face::Regular && missing(face)) face = plainer(face);
  if (missing(face)) return nullptr;
  Font& slot = fonts_[static_cast<std::size_t>(face) * (kLargestText + 1) + static_cast<std::size_t>(pixels)];
  if (slot.font) return &slot;

  const std::string& path = face == Face::Display ? files_.display : face == Face::Bold ? files_.bold : files_.regular;
  TTF_Font* opened = TTF_OpenFont(path.c_str(), pixels);
  if (!opened) {
    log_.error(fmt::format("The font {} could not be opened ({}): {}", path, TTF_GetError(),
                           face == Face::Display ? "titles and buttons are drawn in the bold font"
                           : face == Face::Bold  ? "bold text is drawn in the regular font"
                                                 : "text is not drawn"));
    missing_[static_cast<int>(face)] = true;
    return face == Face::Regular ? nullptr : font(plainer(face), pixels);
  }
  // A style's size is the height of a line; fonts are sized in points, which run a little smaller.
  const int height = TTF_FontHeight(opened);
  int points = pixels;
  if (height > 0 && height != pixels) {
    points = std::max(1, static_cast<int>(std::lround(double(pixels) * pixels / height)));
    TTF_SetFontSize(opened, points);
  }
  // The display face leaves more room around its letters: sized so that its capitals stand as tall
  // as the bold face's at the same size, a title reads as big as the text around it.
  if (face == Face::Display)
    if (Font* bold = font(Face::Bold, pixels); bold && bold->font != opened) {
      const int wanted = capHeight(bold->font), has = capHeight(opened);
      if (wanted > 0 && has > 0 && wanted != has)
        TTF_SetFontSize(opened, std::max(1, static_cast<int>(std::lround(double(points) * wanted / has))));
    }
  if (openFonts_.size() >= kMostFonts) closeFonts();
  slot.font = opened;
  openFonts_.push_back(&slot);
  return &slot;
}

void SdlPainter::closeFonts() {
  for (Font* open : openFonts_) open->close();
  openFonts_.clear();
}

SdlPainter::Font* SdlPainter::fontFor(std::string_view utf8, Face face, int pixels) {
  Font* f = font(face, pixels);
  if (!f || face != Face::Display) return f;
  // The display face covers Latin text; a total grouped with a thin space, say, is not left with a
  // hole in it.
  return hasEveryGlyph(f->font, utf8) ? f : font(Face::Bold, pixels);
}

SdlPainter::Line* SdlPainter::line(std::string_view utf8, const TextStyle& style) {
  if (utf8.empty()) return nullptr;
  const int pixels = std::clamp(static_cast<int>(std::lround(style.size)), 1, kLargestText);
  const Face face = faceOf(style);
  if (auto it = lines_.find(LineKeyView{face, pixels, utf8}); it != lines_.end()) {
    it->second->lastUsed = frame_;
    return it->second.get();
  }
  Font* f = fontFor(utf8, face, pixels);
  if (!f) return nullptr;
  text_.assign(utf8);
  // Rendered in white and tinted when drawn, so one texture serves every colour.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(f->font, text_.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  const int width = surface->w, height = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (lines_.size() >= kMostLines)
    while (!lines_.empty()) letGo(lines_.begin());
  Lines::node_type node = spareLine();
  node.key().face = face;
  node.key().pixels = pixels;
  node.key().text.assign(text_);
  Line& made = *node.mapped();
  made.texture = texture;
  made.width = width;
  made.height = height;
  made.lastUsed = frame_;
  return lines_.insert(std::move(node)).position->second.get();
}

// A line made as a free-standing entry of the map, to be keyed and put in when it is drawn.
SdlPainter::Lines::node_type SdlPainter::freshLine() {
  return lines_.extract(lines_.emplace(LineKey{Face::Regular, 0, {}}, std::make_unique<Line>()).first);
}

SdlPainter::Lines::node_type SdlPainter::spareLine() {
  if (spareLines_.empty()) return freshLine();
  Lines::node_type node = std::move(spareLines_.back());
  spareLines_.pop_back();
  return node;
}

void SdlPainter::letGo(Lines::iterator it) {
  Line& line = *it->second;
  if (line.texture) SDL_DestroyTexture(line.texture);
  line.texture = nullptr;
  spareLines_.push_back(lines_.extract(it));
}

void SdlPainter::triangles(const std::vector<animation::Vertex>& vertices) {
  scratch_.clear();
  for (const auto& v : vertices) scratch_.push_back({{v.position.x, v.position.y}, toSdlColor(v.color), {0, 0}});
  triangles_.draw(scratch_);
}

void SdlPainter::text(std::string_view utf8, Vec2 anchor, const TextStyle& style) {
  Line* l = line(utf8, style);
  if (!l) return;
  const float width = static_cast<float>(l->width) * style.zoom, height = static_cast<float>(l->height) * style.zoom;
  float x = anchor.x;
  if (style.align == TextStyle::Align::Center) x -= width * 0.5f;
  if (style.align == TextStyle::Align::Right) x -= width;
  const SDL_Color c = toSdlColor(style.color);
  SDL_SetTextureColorMod(l->texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(l->texture, c.a);
  const SDL_FRect target{x, anchor.y, width, height};
  SDL_RenderCopyF(renderer_, l->texture, nullptr, &target);
}

Vec2 SdlPainter::measureText(std::string_view utf8, const TextStyle& style) {
  if (utf8.empty()) return {};
  const int pixels = std::clamp(static_cast<int>(std::lround(style.size)), 1, kLargestText);
  if (auto it = lines_.find(LineKeyView{faceOf(style), pixels, utf8}); it != lines_.end())
    return {static_cast<float>(it->second->width), static_cast<float>(it->second->height)};
  Font* f = fontFor(utf8, faceOf(style), pixels);
  if (!f) return {};
  text_.assign(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f->font, text_.c_str(), &w, &h) != 0) return {};
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlPainter::endFrame() {
  pictures_.endFrame();
  ++frame_;
  if (frame_ % 60 != 0) return;
  for (auto it = lines_.begin(); it != lines_.end();) {
    const auto next = std::next(it);
    if (it->second->lastUsed + kLineKeptFor < frame_) letGo(it);
    it = next;
  }
}

}  // namespace platform::sdl
