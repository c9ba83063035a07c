/*
 * Translates between the editor's palette and the JSON objects of a scene file. makePiece() turns
 * a palette item into an object that names a template, or into a group of such objects; kindOf()
 * goes the other way and recognises a piece by its template, components and children. The two
 * share template names and the shape of groups and enemy spawns, so a change to one needs the same
 * change in the other. Positions and pond widths are read and written here as well, with a default
 * where the field is missing or has another form.
 */
#include "editor/Pieces.h"

#include <cmath>
#include <string_view>

namespace editor {

namespace {

// A row of coins runs along the ground; an arc follows a held jump's rise and fall.
const Point kRow[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}};
// Places are relative to the group. The arc is highest in the middle, 1.75 up, and comes back to
// the height it began at.
const Point kArc[] = {{0, 0}, {1, 1.25}, {2, 1.75}, {3, 1.25}, {4, 0}};
// Steps: three short pieces of ground, each a unit higher than the last.
constexpr int kStepWidth = 4;
constexpr int kSteps = 3;
// The widths groundOf() knows. A palette ground of a width not listed here would be made but not
// recognised as ground again.
const int kGroundWidths[] = {4, 8, 16, 32};

// substr() stops at the end of the text, so a text shorter than the prefix just does not match.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Gives "" both for no template and for one that is not a string; kindOf() treats the two alike.
std::string templateOf(const Json& object) {
  const auto t = object.find("template");
  return t != object.end() && t->is_string() ? t->get<std::string>() : std::string();
}

Json copyOf(const std::string& name, const std::string& templ, Point at) {
  Json object = Json::object();
  object["name"] = name;
  object["template"] = templ;
  setPosition(object, at);
  return object;
}

// Children are numbered from 1, as in "Coin 1" and "Coin 2". The group itself gets neither a
// template nor components, which kindOf() requires of coins and steps.
Json group(const std::string& name, Point at, const std::string& childPrefix, const std::vector<std::pair<std::string, Point>>& children) {
  Json object = Json::object();
  object["name"] = name;
  setPosition(object, at);
  Json list = Json::array();
  int n = 0;
  for (const auto& [templ, place] : children) list.push_back(copyOf(childPrefix + " " + std::to_string(++n), templ, place));
  object["children"] = std::move(list);
  return object;
}

bool allChildrenAre(const Json& object, bool (*test)(const std::string& templ)) {
  const auto children = object.find("children");
  // Without this an empty list would pass the test, and a bare group would count as coins.
  if (children == object.end() || !children->is_array() || children->empty()) return false;
  for (const Json& child : *children)
    if (!child.is_object() || child.contains("children") || !test(templateOf(child))) return false;
  return true;
}

}  // namespace

const std::vector<WorldLook>& worlds() {
  // lookOf() and nextWorld() use the World value as an index here, so the rows must stand in the
  // order of the enum's values.
  static const std::vector<WorldLook> table = {
      {World::Meadow, "Meadow", "Ground-", "World-Meadow-Backdrop", "meadow_music"},
      {World::Snow, "Snow", "Ground-Snow-", "World-Snow-Backdrop", "snow_music"},
      {World::Forest, "Forest", "Ground-Forest-", "World-Forest-Backdrop", "forest_music"},
      {World::Launch, "Launch site", "Ground-Launch-", "World-Launch-Backdrop", "launch_music"},
  };
  return table;
}

const WorldLook& lookOf(World world) { return worlds()[static_cast<std::size_t>(world)]; }

// The remainder wraps around: from index 3 of the four it goes (3 + 1) % 4 = 0, back to the first.
World nextWorld(World world) { return worlds()[(static_cast<std::size_t>(world) + 1) % worlds().size()].world; }

const std::vector<PaletteItem>& palette() {
  // The number is a width for ground, steps and the pond, but for coins it chooses the shape:
  // makePiece() lays an arc for 1 and a row otherwise.
  static const std::vector<PaletteItem> items = {
      {"Ground 4", PieceKind::Ground, 4},
      {"Ground 8", PieceKind::Ground, 8},
      {"Ground 16", PieceKind::Ground, 16},
      {"Ground 32", PieceKind::Ground, 32},
      {"Steps", PieceKind::Steps, kStepWidth},
      {"Pond", PieceKind::Pond, 4},
      {"Coin", PieceKind::Coin},
      {"Coin row", PieceKind::Coins},
      {"Coin arc", PieceKind::Coins, 1},
      {"Walker", PieceKind::Enemy, 0, "Enemy-Walker"},
      {"Flyer", PieceKind::Enemy, 0, "Enemy-Flyer"},
      {"Riser", PieceKind::Enemy, 0, "Enemy-Riser"},
      {"Shooter", PieceKind::Enemy, 0, "Enemy-Shooter"},
      {"Sleeper", PieceKind::Enemy, 0, "Enemy-Sleeper"},
      {"Start", PieceKind::Start},
      {"End", PieceKind::End},
      {"Rocket", PieceKind::Rocket, 0, "", true},
  };
  return items;
}

std::string namePrefix(const PaletteItem& item) {
  switch (item.kind) {
    case PieceKind::Ground: return "Ground";
    case PieceKind::Steps: return "Steps";
    case PieceKind::Pond: return "Pond";
    case PieceKind::Coin: return "Coin";
    case PieceKind::Coins: return "Coins";
    // Enemies share one kind, so the label is what tells their names apart.
    case PieceKind::Enemy: return item.label;
    case PieceKind::Start: return kStartName;
    case PieceKind::End: return kEndName;
    case PieceKind::Rocket: return kRocketName;
    default: return "Object";
  }
}

std::string groundTemplate(World world, int width) { return lookOf(world).groundPrefix + std::to_string(width); }

// The whole name has to match a prefix and a known width: "Ground-Snow-8" is snow ground 8 wide,
// while "Ground-12" is no ground at all.
std::optional<GroundPiece> groundOf(const std::string& templateName) {
  // The meadow's prefix is the start of the others': the longest that fits is the piece's world.
  std::optional<GroundPiece> found;
  std::size_t longest = 0;
  for (const WorldLook& look : worlds())
    for (int width : kGroundWidths)
      if (templateName == groundTemplate(look.world, width) && std::string_view(look.groundPrefix).size() >= longest) {
        found = GroundPiece{look.world, width};
        longest = std::string_view(look.groundPrefix).size();
      }
  return found;
}

std::optional<World> worldOfBackdrop(const std::string& templateName) {
  for (const WorldLook& look : worlds())
    if (templateName == look.backdrop) return look.world;
  return std::nullopt;
}

Json makePiece(const PaletteItem& item, World world, const std::string& name, Point at) {
  switch (item.kind) {
    case PieceKind::Ground: return copyOf(name, groundTemplate(world, item.width), at);
    case PieceKind::Steps: {
      std::vector<std::pair<std::string, Point>> steps;
      // Each step starts where the one before ends: (0, 0), (4, 1) and (8, 2).
      for (int i = 0; i < kSteps; ++i) steps.push_back({groundTemplate(world, kStepWidth), {double(i * kStepWidth), double(i)}});
      return group(name, at, "Step", steps);
    }
    case PieceKind::Pond: {
      Json pond = copyOf(name, "Pond", at);
      setPondWidth(pond, item.width);
      return pond;
    }
    case PieceKind::Coin: return copyOf(name, "Coin", at);
    case PieceKind::Coins: {
      std::vector<std::pair<std::string, Point>> coins;
      for (const Point& p : item.width == 1 ? std::vector<Point>(std::begin(kArc), std::end(kArc)) : std::vector<Point>(std::begin(kRow), std::end(kRow)))
        coins.push_back({"Coin", p});
      return group(name, at, "Coin", coins);
    }
    case PieceKind::Enemy: {
      Json spawn = copyOf(name, "EnemySpawn", at);
      // The list holds exactly one enemy and the index points at it. enemyOf() reads the enemy
      // back from this same shape.
      spawn["override"] = {{"EnemySpawn", {{"forcedEnemyOptions", Json::array({item.enemy})}, {"forcedIndex", 0}}}};
      return spawn;
    }
    case PieceKind::Start: return copyOf(name, "StartSign", at);
    case PieceKind::End: return copyOf(name, "EndPoint", at);
    case PieceKind::Flag: return copyOf(name, "EndFlag", at);
    case PieceKind::Runner: return copyOf(name, "Player", at);
    case PieceKind::Rocket: return copyOf(name, "RocketLaunch", at);
    default: return copyOf(name, "", at);
  }
}

PieceKind kindOf(const Json& object) {
  if (!object.is_object()) return PieceKind::Other;
  const std::string templ = templateOf(object);
  if (groundOf(templ)) return PieceKind::Ground;
  if (templ == "Pond") return PieceKind::Pond;
  if (templ == "Coin") return PieceKind::Coin;
  // A spawn that does not force exactly one enemy is no editor enemy and ends up as Other.
  if (templ == "EnemySpawn" && !enemyOf(object).empty()) return PieceKind::Enemy;
  if (templ == "StartSign") return PieceKind::Start;
  if (templ == "EndPoint") return PieceKind::End;
  if (templ == "EndFlag") return PieceKind::Flag;
  if (templ == "Player") return PieceKind::Runner;
  if (templ == "RocketLaunch") return PieceKind::Rocket;
  if (templ == "Systems" || templ == "FollowCamera" || templ == "HUD" || worldOfBackdrop(templ)) return PieceKind::Fixed;
  if (templ.empty() && !object.contains("children")) {
    const auto components = object.find("components");
    // A missing list and an empty one mean the same here.
    const bool noComponents = components == object.end() || (components->is_array() && components->empty());
    // The main camera is a bare object the follow camera moves; the level's managers carry one component each.
    if (noComponents && object.value("name", "") == "Main Camera") return PieceKind::Fixed;
    if (components != object.end() && components->is_array() && components->size() == 1) {
      const std::string type = (*components)[0].value("type", "");
      if (type == "LevelManager" || type == "EnemyManager" || type == "CollectableManager") return PieceKind::Fixed;
    }
  }
  // A group with components of its own is never taken for coins or steps. Mixed children fail both
  // tests as well: four coins and one ground piece are Other.
  if (templ.empty() && !object.contains("components")) {
    if (allChildrenAre(object, [](const std::string& t) { return t == "Coin"; })) return PieceKind::Coins;
    if (allChildrenAre(object, [](const std::string& t) { return groundOf(t).has_value(); })) return PieceKind::Steps;
  }
  return PieceKind::Other;
}

// Checks each level of the override before going down into it, so a hand-written file of another
// form gives "" instead of an exception.
std::string enemyOf(const Json& object) {
  const auto over = object.find("override");
  if (over == object.end() || !over->is_object()) return "";
  const auto spawn = over->find("EnemySpawn");
  if (spawn == over->end() || !spawn->is_object()) return "";
  const auto options = spawn->find("forcedEnemyOptions");
  if (options == spawn->end() || !options->is_array() || options->size() != 1 || !(*options)[0].is_string()) return "";
  const std::string enemy = (*options)[0].get<std::string>();
  // Another template in the list is refused, since callers take the result for an enemy's
  // template.
  return startsWith(enemy, "Enemy-") ? enemy : "";
}

// A position that is missing, too short or not numeric in its first two places reads as (0, 0). A
// third value is ignored.
Point positionOf(const Json& object) {
  const auto p = object.find("position");
  if (p == object.end() || !p->is_array() || p->size() < 2 || !(*p)[0].is_number() || !(*p)[1].is_number()) return {};
  return {(*p)[0].get<double>(), (*p)[1].get<double>()};
}

Json number(double value) {
  // Whole numbers are stored as integers, so 4 is written as 4 and not 4.0, while 2.5 stays as it
  // is. The limits keep the cast within range: infinity equals its own floor and would otherwise
  // get through.
  if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15) return static_cast<std::int64_t>(value);
  return value;
}

void setPosition(Json& object, Point at) {
  Json position = Json::array({number(at.x), number(at.y)});
  const auto old = object.find("position");
  // A third value is carried over: [1, 2, 5] moved to (3, 4) becomes [3, 4, 5]. It has to be read
  // before the assignment below replaces the array `old` points at.
  if (old != object.end() && old->is_array() && old->size() == 3) position.push_back((*old)[2]);
  object["position"] = std::move(position);
}

// The scale may be one number or a list whose first value is the width; anything else counts as 1.
double pondWidth(const Json& object) {
  const auto s = object.find("scale");
  if (s == object.end()) return 1;
  if (s->is_number()) return s->get<double>();
  if (s->is_array() && !s->empty() && (*s)[0].is_number()) return (*s)[0].get<double>();
  return 1;
}

// The whole scale is replaced, so the height always goes back to 1.
void setPondWidth(Json& object, double width) { object["scale"] = Json::array({number(width), 1}); }

Point snapOffset(const Json& object) {
  if (kindOf(object) != PieceKind::Pond) return {};
  // A pond reaches half its width to either side of its position. At width 5 the half is 2.5 and
  // the offset 0.5, which puts both edges on whole units; at width 4 the offset is 0.
  const double half = pondWidth(object) / 2;
  return {half - std::floor(half), 0};
}

// In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
Point snapToGrid(Point p) { return {std::nearbyint(p.x), std::nearbyint(p.y)}; }

}  // namespace editor
