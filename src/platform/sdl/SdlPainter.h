#pragma once
#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Painter.h"
#include "platform/sdl/PictureCache.h"

namespace platform {
class Log;
}

namespace platform::sdl {

inline constexpr const char* kRegularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct FontFiles {
  std::string regular = kRegularFontPath;
  std::string bold = kBoldFontPath;
};

// The user interface's canvas on an SDL renderer: triangles through SDL_RenderGeometry, text through
// SDL2_ttf. Each line of text is rendered once and kept as a texture while it keeps being drawn, and
// so are pictures (PictureCache).
// A font that cannot be opened is reported once; its text is then simply not drawn.
class SdlPainter : public Painter {
 public:
  SdlPainter(SDL_Renderer* renderer, Log& log, FontFiles fonts = {});
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  void triangles(const std::vector<animation::Vertex>& vertices) override;
  void text(std::string_view utf8, Vec2 anchor, const TextStyle& style) override;
  Vec2 measureText(std::string_view utf8, const TextStyle& style) override;
  bool keptPicture(const PictureKey& key, Vec2 topLeft, Vec2 size) override {
    return pictures_.draw(key, topLeft, size);
  }
  void picture(const PictureKey& key, Vec2 topLeft, Vec2 size, const std::vector<animation::Vertex>& vertices) override {
    pictures_.draw(key, topLeft, size, vertices);
  }

  // Lets go of lines and pictures not drawn for a while; call once per frame.
  void endFrame();
  std::size_t cachedLines() const { return lines_.size(); }
  const PictureCache& pictures() const { return pictures_; }

 private:
  struct Font;
  struct Line;
  struct LineKey {
    bool bold;
    int pixels;
    std::string text;
  };
  struct LineKeyView {
    bool bold;
    int pixels;
    std::string_view text;
  };
  struct LineOrder {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.bold != b.bold) return a.bold < b.bold;
      if (a.pixels != b.pixels) return a.pixels < b.pixels;
      return std::string_view(a.text) < std::string_view(b.text);
    }
  };

  Font* font(bool bold, int pixels);
  Line* line(std::string_view utf8, const TextStyle& style);

  SDL_Renderer* renderer_;
  Log& log_;
  FontFiles files_;
  bool ttfStarted_ = false;
  bool regularMissing_ = false;
  bool boldMissing_ = false;
  std::map<std::pair<bool, int>, std::unique_ptr<Font>> fonts_;
  std::map<LineKey, std::unique_ptr<Line>, LineOrder> lines_;
  std::vector<SDL_Vertex> scratch_;
  std::string text_;  // a terminated copy for SDL2_ttf, kept to reuse its memory
  std::uint64_t frame_ = 0;
  PictureCache pictures_{renderer_};
};

}  // namespace platform::sdl
