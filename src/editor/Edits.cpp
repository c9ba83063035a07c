/*
 * Works out what each editor command would do to a level and hands it back as an Edit or a
 * refusal, without touching the document's entries. Each command copies the JSON objects it
 * affects, changes the copies and pairs them with places in the list. Placing, moving and pasting
 * also pass refusePlacing before their edit is returned. A Proposal with neither edit nor refusal
 * means there is nothing to do. levelProblems looks at a whole level instead and shares the area
 * and spawn checks.
 */
#include "editor/Edits.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include <fmt/format.h>

#include "platform/content/SceneDocument.h"

namespace editor {

namespace {

constexpr double kRunnerBeforeStart = 3;  // where the game's levels put the runner
constexpr double kNarrowestPond = 1;
constexpr double kWidestPond = 64;

std::string nameOf(const Json& object) { return object.value("name", std::string("an object")); }

std::string at(Point p) { return fmt::format("x {}, y {}", p.x, p.y); }

// The level's own objects keep their place at the end of the file (the heads-up display): new pieces
// go before them.
std::size_t insertionPoint(const LevelDocument& doc) {
  // Steps back over the run of Fixed entries that closes the list: for Ground, Fixed, Fixed the
  // result is 1. A Fixed entry with another piece after it is not part of that run.
  const auto& entries = doc.entries();
  std::size_t i = entries.size();
  while (i > 0 && entries[i - 1].kind == PieceKind::Fixed) --i;
  // Reaching 0 means the list is empty or wholly Fixed, and then the new piece goes at the very
  // end.
  return i == 0 ? entries.size() : i;
}

// The empty `before` is what makes LevelDocument insert at `index` instead of overwriting the
// entry there.
EntryChange insertion(std::uint64_t id, std::size_t index, PieceKind kind, Json object) {
  return {id, index, std::nullopt, Entry{id, kind, std::move(object)}};
}

// Both sides hold the whole entry, so a revert can put the old object back as it was. The kind is
// carried over, not worked out again from the new object.
EntryChange replacement(const Entry& before, std::size_t index, Json object) {
  Entry after = before;
  after.object = std::move(object);
  after.kind = before.kind;
  return {before.id, index, before, after};
}

// The level manager's component in the level object, or null.
template <class J>
J* levelManagerOf(J& object) {
  // J is Json or const Json: the same search gives a pointer to write through on a copy and a
  // read-only one on the document's entry. The pointer leads into the object's own components and
  // lasts no longer than they do.
  auto components = object.find("components");
  if (components == object.end() || !components->is_array()) return nullptr;
  for (J& c : *components)
    if (c.is_object() && c.value("type", "") == "LevelManager") return &c;
  return nullptr;
}

const Entry* levelEntry(const LevelDocument& doc) {
  for (const Entry& e : doc.entries())
    if (e.kind == PieceKind::Fixed && levelManagerOf(e.object)) return &e;
  return nullptr;
}

// The level manager ends the level at the end marker, or, with the rocket, lets the runner board it.
std::optional<EntryChange> levelManagerFor(const LevelDocument& doc, bool rocket) {
  const Entry* level = levelEntry(doc);
  if (!level) return std::nullopt;
  Json object = level->object;
  // The dereference holds because levelEntry only returns an entry in which this component was
  // found.
  Json& manager = *levelManagerOf(object);
  if (rocket) {
    manager["completeOnPassEnd"] = false;
    manager["stopRunningPoint"] = kRocketName;
  } else {
    manager.erase("completeOnPassEnd");
    manager.erase("stopRunningPoint");
  }
  // A component that already reads as wanted gives no change, so the edit carries no replacement
  // that does nothing.
  if (manager == *levelManagerOf(level->object)) return std::nullopt;
  return replacement(*level, *doc.indexOf(level->id), std::move(object));
}

// A name's prefix: "Ground 12" gives "Ground".
std::string prefixOf(const std::string& name) {
  // Only a tail made wholly of digits is cut off: "Ground 12b" and a name ending in a space are
  // kept whole.
  const auto space = name.find_last_of(' ');
  if (space == std::string::npos || space + 1 == name.size()) return name;
  if (name.find_first_not_of("0123456789", space + 1) != std::string::npos) return name;
  return name.substr(0, space);
}

// For these kinds place refuses a second one, and copy and paste leave them out.
bool placedOnce(PieceKind kind) {
  return kind == PieceKind::Start || kind == PieceKind::End || kind == PieceKind::Rocket || kind == PieceKind::Runner ||
         kind == PieceKind::Flag || kind == PieceKind::Fixed;
}

// Any kind other than Start and End reads "rocket" here, which is why levelProblems words the
// runner itself.
const char* singleName(PieceKind kind) {
  switch (kind) {
    case PieceKind::Start: return "start sign";
    case PieceKind::End: return "end";
    default: return "rocket";
  }
}

struct Spawn {
  Point at;
  std::string name;
  bool fresh = true;  // placed or moved by the edit in question
};

// Two spawn points standing on one another, one of them fresh.
std::optional<std::pair<std::string, std::string>> overlappingSpawns(std::vector<Spawn> spawns) {
  // Sorting by x lets the inner loop stop at the first spawn a unit or more to the right. With x
  // 4, 4.6 and 5.2, the first is compared with the second only, and the second with the third.
  std::sort(spawns.begin(), spawns.end(), [](const Spawn& a, const Spawn& b) { return a.at.x < b.at.x; });
  // Both distances must be under kSpawnSpacing, so spawns exactly one unit apart pass. A pair in
  // which neither is fresh is passed over, so an overlap already in the level does not block an
  // unrelated edit.
  for (std::size_t i = 0; i < spawns.size(); ++i)
    for (std::size_t j = i + 1; j < spawns.size() && spawns[j].at.x - spawns[i].at.x < kSpawnSpacing; ++j)
      if (std::abs(spawns[j].at.y - spawns[i].at.y) < kSpawnSpacing && (spawns[i].fresh || spawns[j].fresh))
        return std::make_pair(spawns[i].name, spawns[j].name);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> outsideTheLevel(const Json& object) {
  // Only the piece's origin is tested, not its extent, and the borders count as inside: y -5
  // passes.
  const Point p = positionOf(object);
  if (LevelArea::contains(p)) return std::nullopt;
  // Being too low is reported first, even for a piece that is also too far left or right.
  if (p.y < LevelArea::kBottom)
    return fmt::format("{} at {} is below y {}, where the runner falls to its death: no piece can stand there",
                       nameOf(object), at(p), LevelArea::kBottom);
  return fmt::format("{} at {} is outside the level, which runs from x {} to {} and from y {} to {}", nameOf(object), at(p),
                     LevelArea::kLeft, LevelArea::kRight, LevelArea::kBottom, LevelArea::kTop);
}

// Adds up the object and, by recursion, its children. An object without a template counts 1, so
// one with three children whose template makes 2 each comes to 7.
std::size_t Edits::objectsMade(const Json& object) const {
  if (!object.is_object()) return 0;
  const std::string templ = object.value("template", "");
  std::size_t made = templ.empty() || !templateSize_ ? 1 : templateSize_(templ);
  if (const auto children = object.find("children"); children != object.end() && children->is_array())
    for (const Json& child : *children) made += objectsMade(child);
  return made;
}

std::size_t Edits::objectsMade(const LevelDocument& doc) const {
  std::size_t made = 0;
  for (const Entry& e : doc.entries()) made += objectsMade(e.object);
  return made;
}

// Returns the first objection found: a piece outside the level, then spawns on one another, then
// too many objects. `leaving` names the entries whose present places are being given up; it is
// empty when pieces are added.
std::optional<std::string> Edits::refusePlacing(const LevelDocument& doc, const std::vector<Json>& added,
                                                const std::vector<std::uint64_t>& leaving) const {
  for (const Json& object : added)
    if (auto outside = outsideTheLevel(object)) return outside;
  std::vector<Spawn> spawns;
  for (const Entry& e : doc.entries())
    if (e.kind == PieceKind::Enemy && std::find(leaving.begin(), leaving.end(), e.id) == leaving.end())
      spawns.push_back({positionOf(e.object), nameOf(e.object), false});
  // The spawns up to this count were there before and are marked not fresh; those added after it
  // are fresh by default.
  const std::size_t standing = spawns.size();
  for (const Json& object : added)
    if (kindOf(object) == PieceKind::Enemy) spawns.push_back({positionOf(object), nameOf(object)});
  // Without a new or moved spawn no fresh overlap can arise, so the comparison is skipped.
  if (spawns.size() > standing)
    if (const auto both = overlappingSpawns(std::move(spawns)))
      return fmt::format("{} and {} would stand on one another: spawn points need a unit between them", both->first, both->second);
  // The total is checked only when pieces are added. A move makes no more objects than before, so
  // it still works in a level already at the limit.
  if (leaving.empty()) {
    std::size_t more = 0;
    for (const Json& object : added) more += objectsMade(object);
    const std::size_t made = objectsMade(doc);
    if (made + more > platform::kMaxObjects)
      return fmt::format("The level would make {} objects, more than the {} a scene may make: it stays as it is", made + more,
                         platform::kMaxObjects);
  }
  return std::nullopt;
}

Proposal Edits::place(const LevelDocument& doc, const PaletteItem& item, Point where) const {
  if (placedOnce(item.kind))
    if (const Entry* existing = doc.first(item.kind))
      return {std::nullopt, fmt::format("The level has its {} already, at x {}: drag it to move it", singleName(item.kind),
                                        positionOf(existing->object).x)};
  const std::string name = placedOnce(item.kind) ? namePrefix(item) : doc.freshName(namePrefix(item));
  Json object = makePiece(item, doc.world(), name, {0, 0});
  const Point offset = snapOffset(object);
  // The offset is taken off before snapping and put back after, so the piece's origin lands that
  // far from a grid point, not on one.
  const Point spot = snapToGrid(where - offset) + offset;
  setPosition(object, spot);

  Edit edit;
  edit.what = "Placed " + name;
  // `index` is counted up by hand because the document does not change while the edit is built. If
  // the insertion point is 5, the runner goes in at 5 and the start sign at 6.
  std::size_t index = insertionPoint(doc);
  std::uint64_t id = doc.newId();
  // Copies for refusePlacing, since the objects themselves are moved into the edit.
  std::vector<Json> added = {object};
  // A level may still have its runner after the start sign was deleted, and then no second one is
  // made. A new runner is checked as well: a start at x -18 would put it at x -21, outside the
  // level, so the placing is refused.
  if (item.kind == PieceKind::Start && !doc.first(PieceKind::Runner)) {
    Json runner = makePiece({"", PieceKind::Runner}, doc.world(), kRunnerName, {spot.x - kRunnerBeforeStart, spot.y});
    added.push_back(runner);
    edit.changes.push_back(insertion(id, index++, PieceKind::Runner, std::move(runner)));
    id = doc.newId();
  }
  edit.changes.push_back(insertion(id, index++, item.kind, std::move(object)));
  // The flag stands on the end marker's own origin; move and remove then take it along with the
  // marker.
  if (item.kind == PieceKind::End) {
    Json flag = makePiece({"", PieceKind::Flag}, doc.world(), kFlagName, spot);
    added.push_back(flag);
    edit.changes.push_back(insertion(doc.newId(), index++, PieceKind::Flag, std::move(flag)));
  }
  if (item.kind == PieceKind::Rocket)
    if (auto manager = levelManagerFor(doc, true)) edit.changes.push_back(std::move(*manager));
  if (auto refused = refusePlacing(doc, added, {})) return {std::nullopt, *refused};
  return {std::move(edit), ""};
}

Proposal Edits::move(const LevelDocument& doc, const std::vector<std::uint64_t>& ids, Point delta) const {
  // A drag that comes back to where it began yields no edit, and so no step to undo.
  if (delta == Point{}) return {};
  std::vector<std::uint64_t> moving;
  // Skips ids the document does not know, Fixed pieces and pieces already taken, so a selection
  // holding both the start sign and the runner moves the runner once.
  auto take = [&](const Entry* e) {
    if (e && e->kind != PieceKind::Fixed && std::find(moving.begin(), moving.end(), e->id) == moving.end()) moving.push_back(e->id);
  };
  for (std::uint64_t id : ids) {
    const Entry* e = doc.entry(id);
    take(e);
    if (e && e->kind == PieceKind::Start) take(doc.first(PieceKind::Runner));
    if (e && e->kind == PieceKind::End) take(doc.first(PieceKind::Flag));
  }
  if (moving.empty()) return {};
  Edit edit;
  std::vector<Json> placed;
  for (std::uint64_t id : moving) {
    const Entry& e = *doc.entry(id);
    Json object = e.object;
    setPosition(object, positionOf(object) + delta);
    placed.push_back(object);
    // Replacements do not shift the list, so each index read from the document stays right however
    // many pieces move.
    edit.changes.push_back(replacement(e, *doc.indexOf(id), std::move(object)));
  }
  // Passing `moving` keeps a spawn point from clashing with the place it is just leaving.
  if (auto refused = refusePlacing(doc, placed, moving)) return {std::nullopt, *refused};
  edit.what = moving.size() == 1 ? "Moved " + nameOf(placed.front()) : fmt::format("Moved {} pieces", moving.size());
  return {std::move(edit), ""};
}

Proposal Edits::remove(const LevelDocument& doc, const std::vector<std::uint64_t>& ids) const {
  // The set sorts the places and drops repeats, such as a flag reached both through its end marker
  // and otherwise.
  std::set<std::size_t> going;
  bool rocket = false;
  for (std::uint64_t id : ids) {
    const Entry* e = doc.entry(id);
    // The runner and the flag cannot be deleted by themselves: the flag goes with the end marker,
    // while the runner stays when the start sign goes.
    if (!e || e->kind == PieceKind::Fixed || e->kind == PieceKind::Runner || e->kind == PieceKind::Flag) continue;
    going.insert(*doc.indexOf(id));
    if (e->kind == PieceKind::End)
      if (const Entry* flag = doc.first(PieceKind::Flag)) going.insert(*doc.indexOf(flag->id));
    rocket = rocket || e->kind == PieceKind::Rocket;
  }
  if (going.empty()) return {};
  Edit edit;
  // From the last to the first, so that each goes from the place it had in the list.
  for (auto i = going.rbegin(); i != going.rend(); ++i) {
    const Entry& e = doc.entries()[*i];
    // Taking out 5 and then 2 leaves both indexes right; the other way round, the piece at 5 would
    // already have slid to 4.
    edit.changes.push_back({e.id, *i, e, std::nullopt});
  }
  // For Rocket, Ground, Fixed with the first two going, the manager's index falls from 2 to 0.
  if (rocket)
    if (auto manager = levelManagerFor(doc, false)) {
      // Its place is found in the list as it stands once the pieces have gone.
      manager->index -= static_cast<std::size_t>(std::count_if(going.begin(), going.end(), [&](std::size_t i) { return i < manager->index; }));
      edit.changes.push_back(std::move(*manager));
    }
  edit.what = going.size() == 1 ? "Deleted " + nameOf(doc.entries()[*going.begin()].object) : fmt::format("Deleted {} pieces", going.size());
  return {std::move(edit), ""};
}

Clipboard Edits::copy(const LevelDocument& doc, const std::vector<std::uint64_t>& ids) const {
  Clipboard clip;
  std::vector<const Entry*> taken;
  // Walking the document instead of `ids` keeps the pieces in file order, whatever order they were
  // selected in.
  for (const Entry& e : doc.entries())
    if (std::find(ids.begin(), ids.end(), e.id) != ids.end() && !placedOnce(e.kind)) taken.push_back(&e);
  if (taken.empty()) return clip;
  // The lowest x and the lowest y are found separately, so the origin may be a corner where no
  // piece stands: (2, 5) and (4, 1) give (2, 1).
  Point origin = positionOf(taken.front()->object);
  for (const Entry* e : taken) {
    const Point p = positionOf(e->object);
    origin = {std::min(origin.x, p.x), std::min(origin.y, p.y)};
  }
  // With the origin on the grid, and paste adding a grid point back, each copy keeps its piece's
  // offset from the grid.
  origin = snapToGrid(origin);
  for (const Entry* e : taken) {
    Json object = e->object;
    setPosition(object, positionOf(object) - origin);
    clip.objects.push_back(std::move(object));
    clip.kinds.push_back(e->kind);
  }
  return clip;
}

Proposal Edits::paste(const LevelDocument& doc, const Clipboard& clip, Point where) const {
  if (clip.empty()) return {std::nullopt, "Nothing is copied: select pieces and copy them first"};
  const Point origin = snapToGrid(where);
  // freshName sees only the document, not the copies already named in this paste, so the numbers
  // are carried on here.
  std::map<std::string, long> used;  // names given in this paste, by prefix
  Edit edit;
  std::vector<Json> added;
  std::size_t index = insertionPoint(doc);
  for (std::size_t i = 0; i < clip.objects.size(); ++i) {
    if (placedOnce(clip.kinds[i])) continue;
    Json object = clip.objects[i];
    const std::string prefix = prefixOf(nameOf(object));
    std::string name = doc.freshName(prefix);
    // freshName returns the prefix, a space and a number, so the text past the space always
    // parses. A piece without a name gets "an object" as its prefix.
    const long first = std::stol(name.substr(prefix.size() + 1));
    // try_emplace sets the count only at a prefix's first use. If Ground 7 is the highest in the
    // level, the count starts at 7 and two copies become Ground 8 and Ground 9.
    long& n = used.try_emplace(prefix, first - 1).first->second;
    name = prefix + " " + std::to_string(++n);
    object["name"] = name;
    setPosition(object, positionOf(object) + origin);
    added.push_back(object);
    edit.changes.push_back(insertion(doc.newId(), index++, clip.kinds[i], std::move(object)));
  }
  if (edit.changes.empty()) return {std::nullopt, "The level has one start, one end and one rocket: those are not pasted"};
  if (auto refused = refusePlacing(doc, added, {})) return {std::nullopt, *refused};
  edit.what = added.size() == 1 ? "Pasted " + nameOf(added.front()) : fmt::format("Pasted {} pieces", added.size());
  return {std::move(edit), ""};
}

Proposal Edits::setWorld(const LevelDocument& doc, World world) const {
  const WorldLook& look = lookOf(world);
  Edit edit;
  edit.what = std::string("The level is in the ") + look.label + (world == World::Launch ? "" : " world");
  // Tells whether it changed the object. A template that groundOf does not recognise is left
  // alone, and the width is kept.
  auto regrounded = [&](Json& object) {
    const auto ground = groundOf(object.value("template", ""));
    if (!ground || ground->world == world) return false;
    object["template"] = groundTemplate(world, ground->width);
    return true;
  };
  for (std::size_t i = 0; i < doc.entries().size(); ++i) {
    const Entry& e = doc.entries()[i];
    Json object = e.object;
    bool changed = false;
    if (e.kind == PieceKind::Ground) changed = regrounded(object);
    // regrounded stands before the `||` so that it runs for each step; the other way round, the
    // first change would stop the rest from being converted.
    if (e.kind == PieceKind::Steps)
      for (Json& step : object["children"]) changed = regrounded(step) || changed;
    if (e.kind == PieceKind::Fixed && worldOfBackdrop(object.value("template", "")) && object["template"] != look.backdrop) {
      object["template"] = look.backdrop;
      changed = true;
    }
    if (Json* manager = e.kind == PieceKind::Fixed ? levelManagerOf(object) : nullptr; manager && manager->value("bgMusic", "") != look.music) {
      (*manager)["changeSong"] = true;
      (*manager)["bgMusic"] = look.music;
      changed = true;
    }
    if (changed) edit.changes.push_back(replacement(e, i, std::move(object)));
  }
  // A level already wholly in this world gives an empty Proposal.
  if (edit.changes.empty()) return {};
  return {std::move(edit), ""};
}

Proposal Edits::resizePond(const LevelDocument& doc, std::uint64_t id, double width) const {
  const Entry* e = doc.entry(id);
  if (!e || e->kind != PieceKind::Pond) return {};
  if (width < kNarrowestPond || width > kWidestPond)
    return {std::nullopt, fmt::format("A pond is {} to {} units wide", kNarrowestPond, kWidestPond)};
  Json object = e->object;
  // The position is the pond's middle, so the left edge must be worked out before the width
  // changes. A pond at x 10, 4 wide, starts at 8; made 6 wide, it moves to x 11 and still starts
  // at 8.
  const double left = positionOf(object).x - pondWidth(object) / 2;
  if (width == pondWidth(object)) return {};
  setPondWidth(object, width);
  setPosition(object, {left + width / 2, positionOf(object).y});
  Edit edit;
  edit.what = fmt::format("{} is {} units wide", nameOf(object), width);
  edit.changes.push_back(replacement(*e, *doc.indexOf(id), std::move(object)));
  return {std::move(edit), ""};
}

std::vector<std::string> levelProblems(const LevelDocument& doc) {
  std::vector<std::string> problems;
  const Entry* start = doc.first(PieceKind::Start);
  const Entry* end = doc.first(PieceKind::End);
  if (!start) problems.push_back("The level has no start sign: place one from the palette (the level starts as the runner passes it)");
  if (!end) problems.push_back("The level has no end: place one from the palette (the level is complete as the runner passes it)");
  if (start && !doc.first(PieceKind::Runner))
    problems.push_back("The level has no runner: delete the start sign and place it again, and the runner comes with it");
  for (PieceKind kind : {PieceKind::Start, PieceKind::End, PieceKind::Rocket, PieceKind::Runner})
    if (const std::size_t n = doc.count(kind); n > 1)
      problems.push_back(fmt::format("The level has {} {}s: keep one", n, kind == PieceKind::Runner ? "runner" : singleName(kind)));
  // An end level with the start sign on x counts as before it too.
  if (start && end && positionOf(end->object).x <= positionOf(start->object).x)
    problems.push_back(fmt::format("The end (x {}) comes before the start sign (x {}): the level could never be completed",
                                   positionOf(end->object).x, positionOf(start->object).x));
  std::vector<Spawn> spawns;
  for (const Entry& e : doc.entries()) {
    if (e.kind == PieceKind::Fixed) continue;
    if (auto outside = outsideTheLevel(e.object)) problems.push_back(*outside);
    // Each spawn keeps the default fresh mark, so overlaps of long standing are reported here,
    // though only the first pair found.
    if (e.kind == PieceKind::Enemy) spawns.push_back({positionOf(e.object), nameOf(e.object)});
  }
  if (const auto both = overlappingSpawns(std::move(spawns)))
    problems.push_back(fmt::format("{} and {} stand on one another: move one a unit away", both->first, both->second));
  return problems;
}

}  // namespace editor
