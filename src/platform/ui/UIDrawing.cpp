#include "platform/ui/UIDrawing.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/Painter.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UICustomDrawing.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIText.h"

namespace platform {

namespace {

using animation::Vertex;

constexpr int kCornerSegments = 8;
constexpr int kHoleSegments = 96;
constexpr float kPi = 3.14159265358979323846f;
constexpr float kNoLimit = std::numeric_limits<float>::infinity();

// A rectangle in window pixels, y down.
struct PixelRect {
  float left, top, right, bottom;
  float width() const { return right - left; }
  float height() const { return bottom - top; }
  Vec2 center() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Everything one drawing pass reuses from frame to frame, so drawing allocates nothing once warm.
class Batch {
 public:
  void begin(Painter& painter, const Canvas& canvas, Vec2 windowSize) {
    painter_ = &painter;
    windowSize_ = windowSize;
    ppu_ = canvas.pixelsPerUnit(windowSize);
    vertices_.clear();
  }

  void drawTree(GameObject& node, const UIRect& rect) {
    drawObject(node, rect);
    for (std::size_t i = 0; i < node.children().size(); ++i) {
      GameObject& child = *node.children()[i];
      if (ui_layout::walksInto(child)) drawTree(child, ui_layout::childRect(child, rect));
    }
  }

  void flush() {
    if (!vertices_.empty()) painter_->triangles(vertices_);
    vertices_.clear();
  }

 private:
  PixelRect toPixels(const UIRect& r) const {
    return {r.x * ppu_, windowSize_.y - r.top() * ppu_, r.right() * ppu_, windowSize_.y - r.y * ppu_};
  }

  void drawObject(const GameObject& object, const UIRect& rect) {
    if (rect.empty()) return;
    const PixelRect px = toPixels(rect);
    if (const UIImage* image = object.getComponent<UIImage>(); image && image->enabled()) drawImage(*image, px);
    for (const auto& c : object.components())
      if (auto* custom = dynamic_cast<UICustomDrawing*>(c.get()); custom && c->enabled()) {
        flush();
        custom->drawInto(*painter_, {px.left, px.top, px.right, px.bottom}, ppu_);
      }
    if (const UIText* text = object.getComponent<UIText>(); text && text->enabled()) drawText(*text, px);
  }

  // Images are pictures the painter may keep drawn from frame to frame, all but plain opaque boxes:
  // a filled rectangle costs no more than a copy of one.
  void drawImage(const UIImage& image, const PixelRect& px) {
    const Color fill = image.drawColor();
    PictureKey key;
    if (image.sprite) {
      const UIImage::SpriteMesh* mesh = image.spriteMesh();
      if (!mesh) return;
      key.art = mesh->id;
      key.look = {fill.r, fill.g, fill.b, fill.a};
      drawPicture(key, px, [&] { drawSprite(*mesh, fill, px); });
      return;
    }
    if (image.hole > 0) {
      drawHoledBox(image, fill, px);
      return;
    }
    const float radius = image.shape == UIShape::RoundedBox ? std::max(0.0f, image.cornerRadius * ppu_) : 0;
    // Edges on whole pixels and an outline of whole pixels: at a scale that puts them between pixels,
    // the straight stretches of an outline would come out a pixel thinner than its rounded corners.
    const float outline = image.outlineWidth > 0 ? std::max(1.0f, std::round(image.outlineWidth * ppu_)) : 0;
    const bool hasOutline = outline > 0 && image.outlineColor.a > 0;
    const Color outlineColor = hasOutline ? multiply(image.outlineColor, image.tint()) : Color{0, 0, 0, 0};
    const PixelRect edge = hasOutline ? PixelRect{std::round(px.left), std::round(px.top), std::round(px.right), std::round(px.bottom)} : px;
    const Color bottom = image.verticalGradient ? image.drawBottomColor() : fill;
    const auto drawShape = [&] {
      outline_.clear();
      inner_.clear();
      appendOutline(image.shape, edge, radius, 0, outline_);
      if (hasOutline) {
        appendOutline(image.shape, edge, radius, outline, inner_);
        appendRing(outline_, inner_, outlineColor);
      }
      const std::vector<Vec2>& inside = hasOutline ? inner_ : outline_;
      if (image.verticalGradient && image.shape == UIShape::Box && !hasOutline && painter_->rowsAreCheaper())
        appendGradientBands(edge, fill, bottom);
      else if (image.verticalGradient) appendGradientFan(edge, inside, fill, bottom);
      else if (fill.a > 0) appendFan(edge.center(), inside, fill);
    };
    if (image.shape == UIShape::Box && !hasOutline && !image.verticalGradient && (fill.a >= 1 || fill.a <= 0))
      return drawShape();
    key.look = {static_cast<float>(image.shape), radius, hasOutline ? outline : 0, fill.r, fill.g, fill.b, fill.a,
                outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a, bottom.r, bottom.g, bottom.b, bottom.a};
    drawPicture(key, edge, drawShape);
  }

  // A picture from the painter's keeping, or made by `appendTriangles` and handed to it.
  template <class F>
  void drawPicture(const PictureKey& key, const PixelRect& px, F appendTriangles) {
    flush();
    const Vec2 topLeft{px.left, px.top}, size{px.width(), px.height()};
    if (painter_->keptPicture(key, topLeft, size)) return;
    appendTriangles();
    if (!vertices_.empty()) painter_->picture(key, topLeft, size, vertices_);
    vertices_.clear();
  }

  // A plain box's gradient as bands of pixel rows, one for each colour a screen can show: a fan's
  // triangles reach across the box and cost a software renderer a screen's worth of blending each.
  void appendGradientBands(const PixelRect& px, Color top, Color bottom) {
    const auto quantised = [](float c) { return std::round(std::clamp(c, 0.0f, 1.0f) * 255) / 255; };
    const float first = std::round(px.top), last = std::round(px.bottom);
    float bandTop = first;
    Color band{};
    for (float y = first; y <= last; ++y) {
      Color here = band;
      if (y < last) {
        const float t = px.height() > 0 ? std::clamp((y + 0.5f - px.top) / px.height(), 0.0f, 1.0f) : 0;
        here = {quantised(top.r + (bottom.r - top.r) * t), quantised(top.g + (bottom.g - top.g) * t),
                quantised(top.b + (bottom.b - top.b) * t), quantised(top.a + (bottom.a - top.a) * t)};
      }
      if (y > first && (!(here == band) || y == last)) appendRect({px.left, bandTop, px.right, y}, band);
      if (y == first || !(here == band)) {
        bandTop = y;
        band = here;
      }
    }
  }

  // A fan whose colour runs from `top` at the rectangle's top to `bottom` at its bottom: colours
  // blend linearly across each triangle, so a fan over the shape gives an even gradient.
  void appendGradientFan(const PixelRect& px, const std::vector<Vec2>& loop, Color top, Color bottom) {
    auto at = [&](Vec2 p) {
      const float t = px.height() > 0 ? std::clamp((p.y - px.top) / px.height(), 0.0f, 1.0f) : 0;
      return Vertex{p, {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
                        top.a + (bottom.a - top.a) * t}};
    };
    const Vertex centre = at(px.center());
    for (std::size_t i = 0; i < loop.size(); ++i) {
      vertices_.push_back(centre);
      vertices_.push_back(at(loop[i]));
      vertices_.push_back(at(loop[(i + 1) % loop.size()]));
    }
  }

  // The shape's edge, inset by `inset` pixels, as a closed convex loop. Every shape gives the same
  // number of points at any inset, so a ring can join an outer and an inner loop point by point.
  static void appendOutline(UIShape shape, const PixelRect& px, float radius, float inset, std::vector<Vec2>& out) {
    const float halfW = std::max(0.0f, px.width() / 2 - inset), halfH = std::max(0.0f, px.height() / 2 - inset);
    const Vec2 c = px.center();
    if (shape == UIShape::Circle) {
      for (int i = 0; i < animation::kCircleSegments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / animation::kCircleSegments;
        out.push_back({c.x + halfW * std::cos(a), c.y + halfH * std::sin(a)});
      }
      return;
    }
    // A box is a rounded box whose corners have no radius; the inner loop's corners keep the outer's
    // centres, so the outline has the same width all round.
    const float outer = std::min({radius, px.width() / 2, px.height() / 2});
    const float r = std::max(0.0f, outer - inset);
    const float cornerX = halfW - r, cornerY = halfH - r;
    const int segments = shape == UIShape::RoundedBox ? kCornerSegments : 0;
    const Vec2 corners[4] = {{cornerX, cornerY}, {-cornerX, cornerY}, {-cornerX, -cornerY}, {cornerX, -cornerY}};
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i <= segments; ++i) {
        const float a = kPi / 2 * (static_cast<float>(k) + (segments ? static_cast<float>(i) / segments : 0.5f));
        const float dx = segments ? std::cos(a) * r : 0, dy = segments ? std::sin(a) * r : 0;
        out.push_back({c.x + corners[k].x + dx, c.y + corners[k].y + dy});
      }
  }

  void appendFan(Vec2 center, const std::vector<Vec2>& loop, Color color) {
    for (std::size_t i = 0; i < loop.size(); ++i) {
      vertices_.push_back({center, color});
      vertices_.push_back({loop[i], color});
      vertices_.push_back({loop[(i + 1) % loop.size()], color});
    }
  }

  void appendRing(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, Color color) {
    for (std::size_t i = 0; i < outer.size(); ++i) {
      const std::size_t j = (i + 1) % outer.size();
      for (const Vec2 p : {outer[i], outer[j], inner[j], outer[i], inner[j], inner[i]}) vertices_.push_back({p, color});
    }
  }

  // A box with a round hole in its middle, the screen transition's iris: the fill reaches from the
  // hole's rim, edged by the outline, out to the rectangle's sides. Slices run from the middle out at
  // even angles and at the four corners', so every slice ends on one side of the box.
  // A pixel row at a time: the parts of a row outside the hole (and the outline's ring) are thin
  // rectangles. Long triangles fanning out from the hole would cost a software renderer their whole
  // bounding boxes, most of the screen each, in the very frames a scene starts.
  void drawHoledBox(const UIImage& image, Color fill, const PixelRect& px) {
    if (image.hole >= 1) return;  // all hole
    if (!painter_->rowsAreCheaper()) return drawHoledBoxAsTriangles(image, fill, px);
    const Vec2 c = px.center();
    const float hole = std::min(image.hole, 1.0f) * std::hypot(px.width() / 2, px.height() / 2);
    const bool hasOutline = image.outlineWidth > 0 && image.outlineColor.a > 0;
    const float rim = hasOutline ? hole + image.outlineWidth * ppu_ : hole;
    const Color outline = multiply(image.outlineColor, image.tint());
    const float left = std::round(px.left), right = std::round(px.right);
    const float top = std::round(px.top), bottom = std::round(px.bottom);
    // Half the width of a circle's chord at height dy from its centre (0 outside it), on whole pixels.
    const auto halfChord = [](float radius, float dy) {
      return std::abs(dy) < radius ? std::sqrt(radius * radius - dy * dy) : 0.0f;
    };
    const auto span = [&](float x0, float x1, float y, Color color) {
      x0 = std::clamp(std::round(x0), left, right);
      x1 = std::clamp(std::round(x1), left, right);
      if (x1 > x0 && color.a > 0) appendRect({x0, y, x1, y + 1}, color);
    };
    // Rows clear of the rim are whole: one rectangle above it and one below.
    const float rimTop = std::clamp(std::floor(c.y - rim), top, bottom);
    const float rimBottom = std::clamp(std::ceil(c.y + rim), top, bottom);
    if (rimTop > top && fill.a > 0) appendRect({left, top, right, rimTop}, fill);
    if (bottom > rimBottom && fill.a > 0) appendRect({left, rimBottom, right, bottom}, fill);
    for (float y = rimTop; y < rimBottom; ++y) {
      const float dy = y + 0.5f - c.y;
      const float outer = halfChord(rim, dy), inner = halfChord(hole, dy);
      span(left, c.x - outer, y, fill);
      span(c.x + outer, right, y, fill);
      if (!hasOutline) continue;
      span(c.x - outer, c.x - inner, y, outline);
      span(c.x + inner, c.x + outer, y, outline);
    }
  }

  // The hole's outline as a many-sided polygon and the box around it as slices of a fan: few
  // triangles, for a graphics card.
  void drawHoledBoxAsTriangles(const UIImage& image, Color fill, const PixelRect& px) {
    const Vec2 c = px.center();
    const float halfW = px.width() / 2, halfH = px.height() / 2;
    const float hole = std::min(image.hole, 1.0f) * std::hypot(halfW, halfH);
    const bool hasOutline = image.outlineWidth > 0 && image.outlineColor.a > 0;
    const float rim = hasOutline ? hole + image.outlineWidth * ppu_ : hole;
    const Color outline = multiply(image.outlineColor, image.tint());
    angles_.clear();
    for (int i = 0; i < kHoleSegments; ++i) angles_.push_back(2 * kPi * static_cast<float>(i) / kHoleSegments);
    const float corner = std::atan2(halfH, halfW);
    angles_.insert(angles_.end(), {corner, kPi - corner, kPi + corner, 2 * kPi - corner});
    std::sort(angles_.begin(), angles_.end());
    auto at = [&](float angle, float distance) {
      const float cs = std::cos(angle), sn = std::sin(angle);
      const float side = std::min(std::abs(cs) > 1e-6f ? halfW / std::abs(cs) : kNoLimit,
                                  std::abs(sn) > 1e-6f ? halfH / std::abs(sn) : kNoLimit);
      const float d = std::min(distance, side);
      return Vec2{c.x + cs * d, c.y + sn * d};
    };
    auto slice = [&](float a, float b, float from, float to, Color color) {
      const Vec2 a0 = at(a, from), a1 = at(a, to), b0 = at(b, from), b1 = at(b, to);
      for (const Vec2 p : {a0, a1, b1, a0, b1, b0}) vertices_.push_back({p, color});
    };
    for (std::size_t i = 0; i < angles_.size(); ++i) {
      const float a = angles_[i], b = i + 1 < angles_.size() ? angles_[i + 1] : angles_[0] + 2 * kPi;
      if (fill.a > 0) slice(a, b, rim, kNoLimit, fill);
      if (hasOutline) slice(a, b, hole, rim, outline);
    }
  }

  void appendRect(const PixelRect& r, Color color) {
    for (const Vec2 p : {Vec2{r.left, r.top}, Vec2{r.right, r.top}, Vec2{r.right, r.bottom}, Vec2{r.left, r.top},
                         Vec2{r.right, r.bottom}, Vec2{r.left, r.bottom}})
      vertices_.push_back({p, color});
  }

  // Fits the sprite's box into the rectangle keeping its proportions, centred; skeleton y runs up.
  void drawSprite(const UIImage::SpriteMesh& mesh, Color tint, const PixelRect& px) {
    const float w = mesh.max.x - mesh.min.x, h = mesh.max.y - mesh.min.y;
    if (w <= 0 && h <= 0) return;
    const float scale = std::min(w > 0 ? px.width() / w : kNoLimit, h > 0 ? px.height() / h : kNoLimit);
    const Vec2 from{(mesh.min.x + mesh.max.x) / 2, (mesh.min.y + mesh.max.y) / 2};
    const Vec2 to = px.center();
    for (const Vertex& v : mesh.triangles)
      vertices_.push_back({{to.x + (v.position.x - from.x) * scale, to.y - (v.position.y - from.y) * scale},
                           multiply(v.color, tint)});
  }

  void drawText(const UIText& text, const PixelRect& px) {
    if (text.text().empty() || text.fontSize <= 0) return;
    flush();  // what came before lies under the text
    TextStyle style;
    style.size = text.fontSize * ppu_;
    style.zoom = text.zoom > 0 ? text.zoom : 1;
    style.color = text.color;
    style.bold = text.bold;
    style.display = text.face == TextFace::Display;
    style.align = text.horizontalAlignment == HorizontalAlignment::Left    ? TextStyle::Align::Left
                  : text.horizontalAlignment == HorizontalAlignment::Right ? TextStyle::Align::Right
                                                                           : TextStyle::Align::Center;
    const float x = style.align == TextStyle::Align::Left    ? px.left
                    : style.align == TextStyle::Align::Right ? px.right
                                                             : px.center().x;
    lineHeights_.clear();
    float total = 0;
    forEachLine(text.text(), [&](std::string_view line) {
      // The font's own line height where it has one; an empty line still takes a line.
      const float measured = line.empty() ? 0 : painter_->measureText(line, style).y;
      const float h = (measured > 0 ? measured : style.size) * style.zoom;
      lineHeights_.push_back(h);
      total += h;
    });
    float y = text.verticalAlignment == VerticalAlignment::Top      ? px.top
              : text.verticalAlignment == VerticalAlignment::Bottom ? px.bottom - total
                                                                    : px.top + (px.height() - total) / 2;
    std::size_t index = 0;
    forEachLine(text.text(), [&](std::string_view line) {
      if (!line.empty()) painter_->text(line, {x, y}, style);
      y += lineHeights_[index++];
    });
  }

  template <class F>
  static void forEachLine(std::string_view text, F f) {
    for (;;) {
      const auto end = text.find('\n');
      f(text.substr(0, end));
      if (end == std::string_view::npos) return;
      text.remove_prefix(end + 1);
    }
  }

  Painter* painter_ = nullptr;
  Vec2 windowSize_;
  float ppu_ = 1;
  std::vector<Vertex> vertices_;
  std::vector<Vec2> outline_, inner_;
  std::vector<float> angles_;
  std::vector<float> lineHeights_;
};

}  // namespace

void drawUserInterface(Engine& engine, Painter& painter, Vec2 windowSize) {
  if (windowSize.x <= 0 || windowSize.y <= 0) return;
  static thread_local Batch batch;
  for (Canvas* canvas : UIEventSystem::of(engine).canvases()) {
    if (!canvas->usable() || canvas->gameObject().isCondemned()) continue;
    batch.begin(painter, *canvas, windowSize);
    batch.drawTree(canvas->gameObject(), canvas->rect(windowSize));
    batch.flush();
  }
}

}  // namespace platform
