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
// The display face: Dosis ExtraBold (SIL Open Font License), from Debian's fonts-dosis.
inline constexpr const char* kDisplayFontPath = "/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf";

struct FontFiles {
  std::string regular = kRegularFontPath;
  std::string bold = kBoldFontPath;
  std::string display = kDisplayFontPath;
};

// The user interface's canvas on an SDL renderer: triangles through SDL_RenderGeometry, text through
// SDL2_ttf. Each line of text is rendered once and kept as a texture while it keeps being drawn, and
// so are pictures (PictureCache).
// A font that cannot be opened is reported once; bold and display text then falls back to the
// regular font, and regular text is simply not drawn.
class SdlPainter : public Painter {
 public:
  SdlPainter(SDL_Renderer* renderer, Log& log, FontFiles fonts = {});
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  void triangles(const std::vector<animation::Vertex>& vertices) override;
  void text(std::string_view utf8, Vec2 anchor, const TextStyle& style) override;
  Vec2 measureText(std::string_view utf8, const TextStyle& style) override;
  bool rowsAreCheaper() const override {
#ifdef __EMSCRIPTEN__
    return false;  // in the page the rows made a level's first frames slower, not faster
#else
    return triangles_.software();
#endif
  }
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
  enum class Face : std::uint8_t { Regular, Bold, Display };
  struct Font;
  struct Line;
  struct LineKey {
    Face face;
    int pixels;
    std::string text;
  };
  struct LineKeyView {
    Face face;
    int pixels;
    std::string_view text;
  };
  struct LineOrder {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      if (a.face != b.face) return a.face < b.face;
      if (a.pixels != b.pixels) return a.pixels < b.pixels;
      return std::string_view(a.text) < std::string_view(b.text);
    }
  };

  static Face faceOf(const TextStyle& style);
  Font* font(Face face, int pixels);
  void closeFonts();
  // The font a line of this style is drawn in: the style's own, or the plain bold face for display
  // text with a character the display face does not have.
  Font* fontFor(std::string_view utf8, Face face, int pixels);
  Line* line(std::string_view utf8, const TextStyle& style);
  using Lines = std::map<LineKey, std::unique_ptr<Line>, LineOrder>;
  Lines::node_type freshLine();
  Lines::node_type spareLine();
  void letGo(Lines::iterator it);

  SDL_Renderer* renderer_;
  Log& log_;
  FontFiles files_;
  bool ttfStarted_ = false;
  bool missing_[3] = {false, false, false};  // by Face
  std::vector<Font> fonts_;        // by face and size in pixels
  std::vector<Font*> openFonts_;   // the slots of `fonts_` holding an open font
  Lines lines_;
  std::vector<Lines::node_type> spareLines_;  // lines let go of, their memory kept for the next ones
  std::vector<SDL_Vertex> scratch_;
  TriangleDrawer triangles_{renderer_};
  std::string text_;  // a terminated copy for SDL2_ttf, kept to reuse its memory
  std::uint64_t frame_ = 0;
  PictureCache pictures_{renderer_};
};

}  // namespace platform::sdl
