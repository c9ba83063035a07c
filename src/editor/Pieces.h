#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace editor {

// A scene file's object as the editor keeps it: its keys in the order the file gives them.
using Json = nlohmann::ordered_json;

// A place in the level, in world units (x to the right, y up).
struct Point {
  double x = 0, y = 0;
  constexpr bool operator==(const Point&) const = default;
  constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
  constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
};

// The four worlds of the game. A level's world sets its sky and background layers (the backdrop
// template), its music and the look of its ground.
enum class World { Meadow, Snow, Forest, Launch };

struct WorldLook {
  World world;
  const char* label;         // "Meadow"
  const char* groundPrefix;  // "Ground-" or "Ground-Snow-", followed by the width
  const char* backdrop;      // "World-Meadow-Backdrop"
  const char* music;         // "meadow_music"
};
const WorldLook& lookOf(World world);
const std::vector<WorldLook>& worlds();
World nextWorld(World world);

// What a top-level object of a level is to the editor.
enum class PieceKind {
  Ground,   // a ground template of any world and width
  Steps,    // an object holding ground pieces at rising heights
  Pond,     // water filling a gap, its width the scale's x
  Coin,     // one coin
  Coins,    // an object holding coins (a row, an arc)
  Enemy,    // a spawn point with its own enemy
  Start,    // the start sign
  End,      // the end marker
  Flag,     // the flag drawn at the end marker; moves and goes with it
  Runner,   // the runner; moves with the start sign
  Rocket,   // the closing level's ending
  Fixed,    // what every level holds and the editor does not place: cameras, managers, backdrop, HUD
  Other,    // anything else a file holds: kept as it is, and it can be moved and deleted
};

// Where on the palette a piece comes from.
struct PaletteItem {
  std::string label;  // as the palette shows it: "Ground 8", "Coin row", "Walker"
  PieceKind kind;
  int width = 0;       // ground: 4, 8, 16 or 32; a pond's first width
  std::string enemy;   // an enemy's template: "Enemy-Walker"
  bool closingOnly = false;  // offered in a closing level only (the rocket)
};
// The palette, in the order it is shown.
const std::vector<PaletteItem>& palette();

// The name a piece of a kind is given, followed by a number ("Ground 3"); the start, the end, its flag,
// the runner and the rocket have one name each, which the level manager's references use.
std::string namePrefix(const PaletteItem& item);
inline constexpr const char* kStartName = "Start";
inline constexpr const char* kEndName = "End";
inline constexpr const char* kFlagName = "End Flag";
inline constexpr const char* kRunnerName = "Player";
inline constexpr const char* kRocketName = "Rocket Launch";
inline constexpr const char* kLevelName = "Level";  // the object with the level manager

// The scene objects of a new piece of `item` named `name`, in `world`, its origin at `at`.
Json makePiece(const PaletteItem& item, World world, const std::string& name, Point at);

// What a top-level object is; `ground` gets the world and width of a ground piece.
PieceKind kindOf(const Json& object);
struct GroundPiece {
  World world;
  int width;
};
std::optional<GroundPiece> groundOf(const std::string& templateName);
std::string groundTemplate(World world, int width);
std::optional<World> worldOfBackdrop(const std::string& templateName);

// The enemy template a spawn point's override names, or "".
std::string enemyOf(const Json& object);

// The object's position, [x, y] or [x, y, z] in the file; (0, 0) without one.
Point positionOf(const Json& object);
// Sets x and y of the object's position, keeping its z.
void setPosition(Json& object, Point at);
// A number as the file writes it: a whole number without a fraction.
Json number(double value);

// A pond's width (its scale's x), 1 without a scale.
double pondWidth(const Json& object);
void setPondWidth(Json& object, double width);

// How far a piece's origin lies right of the grid point it is snapped by: half a pond of odd width,
// so that its edges fall on the grid.
Point snapOffset(const Json& object);

// Snap of the marker grid: each coordinate to the nearest whole number, a tie to the even one
// (2.5 gives 2, -2.5 gives -2).
Point snapToGrid(Point p);

}  // namespace editor
