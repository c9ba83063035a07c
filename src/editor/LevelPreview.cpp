/*
 * Keeps drawable copies of a level's pieces in the engine in step with the document. show() builds
 * a piece from its JSON through the scene loader, with a filter that lets only drawing components
 * in, and records its roots, placement and box under the entry's id. It also keeps the JSON
 * without its position, which follow() compares with the edited one to choose between shifting the
 * copies and building them again. Shifts go through place(), which works from the last recorded
 * placement.
 */
#include "editor/LevelPreview.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/Engine.h"
#include "player/PlayerShadowController.h"
#include "platform/content/SceneDocument.h"
#include "platform/GameObject.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneBuilder.h"
#include "platform/render/SkeletonAnimation.h"
#include "platform/render/SkyGradient.h"
#include "platform/render/SpriteRenderer.h"

namespace editor {

namespace {

// A piece whose file gives nothing to draw (the end marker) is still a unit wide to the pointer.
constexpr Box kUnitBox{-0.5, 0, 0.5, 1};
// What a skeleton (the runner, an enemy) takes up around its origin, near enough for the pointer.
constexpr Box kSkeletonBox{-0.5, 0, 0.5, 1.6};

// What draws, but a shadow, whose look the game works out as it plays.
bool drawsOnly(const platform::ComponentType& type, const platform::ObjectSpec& object) {
  // The whole object is searched, not just the component asked about: one shadow controller keeps
  // out the sprites beside it as well.
  for (const auto& c : object.components)
    if (c.type && c.type->isA<game::PlayerShadowController>()) return false;
  return type.isA<platform::SpriteRenderer>() || type.isA<platform::SkeletonAnimation>();
}
bool skyOnly(const platform::ComponentType& type, const platform::ObjectSpec&) { return type.isA<platform::SkyGradient>(); }

Json withoutPosition(Json object) {
  object.erase("position");
  return object;
}

// The box around a sprite in the world.
Box spriteBox(const platform::SpriteRenderer& s) {
  double left = 0, bottom = 0, right = 0, top = 0;
  if (s.shape == "polygon") {
    // The first point sets all four edges. Starting from the zeros above would stretch the box to
    // the origin: points from x 3 to 5 would give 0 to 5.
    bool first = true;
    for (const platform::Vec3& q : s.points) {
      left = first ? q.x : std::min<double>(left, q.x);
      right = first ? q.x : std::max<double>(right, q.x);
      bottom = first ? q.y : std::min<double>(bottom, q.y);
      top = first ? q.y : std::max<double>(top, q.y);
      first = false;
    }
  } else {
    // The pivot is a fraction of the size: a width of 2 with pivot 0.5 runs from -1 to 1.
    left = -s.pivot.x * s.size.x;
    bottom = -s.pivot.y * s.size.y;
    right = left + s.size.x;
    top = bottom + (s.shape == "circle" ? s.size.x : s.size.y);
  }
  const platform::GameObject& o = s.gameObject();
  const platform::Vec3 p = o.position(), scale = o.lossyScale();
  const double x0 = p.x + left * scale.x, x1 = p.x + right * scale.x;
  const double y0 = p.y + bottom * scale.y, y1 = p.y + top * scale.y;
  // A negative scale swaps the edges: left -1 and right 3 at x 10 with scale -1 give 11 and 7,
  // which are put back in order as 7 and 11, as contains() and meets() need.
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

void addBoxesBelow(const platform::GameObject& object, std::optional<Box>& box) {
  // An inactive object hides its children too, so the walk stops here.
  if (!object.activeSelf()) return;
  for (const auto& c : object.components()) {
    std::optional<Box> part;
    if (const auto* s = dynamic_cast<const platform::SpriteRenderer*>(c.get())) part = spriteBox(*s);
    if (dynamic_cast<const platform::SkeletonAnimation*>(c.get())) part = kSkeletonBox.moved({object.position().x, object.position().y});
    if (part) box = box ? box->joined(*part) : *part;
  }
  for (const platform::GameObject* child : object.children()) addBoxesBelow(*child, box);
}

}  // namespace

void LevelPreview::rebuild(const LevelDocument& doc) {
  std::vector<std::uint64_t> ids;
  // The ids are copied first because forget() erases from shown_, which would invalidate the
  // iterator of a loop over it.
  for (const auto& [id, shown] : shown_) ids.push_back(id);
  for (std::uint64_t id : ids) forget(id);
  for (const Entry& e : doc.entries()) show(e);
}

void LevelPreview::forget(std::uint64_t id) {
  builtFrom_.erase(id);
  auto it = shown_.find(id);
  if (it == shown_.end()) return;
  for (auto& root : it->second.roots)
    if (root) engine_.destroy(*root);
  shown_.erase(it);
}

void LevelPreview::show(const Entry& entry) {
  // Of the fixed parts only the backdrop is shown, built with skyOnly. The others get no entry in
  // shown_, so place() and boxOf() pass over them.
  const bool backdrop = entry.kind == PieceKind::Fixed && worldOfBackdrop(entry.object.value("template", ""));
  if (entry.kind == PieceKind::Fixed && !backdrop) return;
  Shown shown;
  shown.placedAt = positionOf(entry.object);
  try {
    platform::ContentLibrary& content = engine_.content();
    // The piece is wrapped as a scene of one object so that it goes through the same loader as a
    // whole level.
    const nlohmann::json scene = {{"format", 1}, {"objects", nlohmann::json::array({nlohmann::json(entry.object)})}};
    const auto doc = content.sceneFromJson(scene, "the editor's view of " + entry.object.value("name", std::string("a piece")));
    platform::SceneBuilder builder(engine_, backdrop ? skyOnly : drawsOnly);
    for (platform::GameObject* root : builder.instantiateScene(*doc)) {
      shown.roots.push_back(root->handle());
      // A spawn point shows the enemy it will place.
      if (entry.kind == PieceKind::Enemy)
        platform::SceneBuilder(engine_, drawsOnly).instantiateTemplate(*content.templ(enemyOf(entry.object)), root, root->position());
    }
  } catch (const std::exception&) {
    // A piece that does not load on its own (it names other objects of the level) is shown by its box.
  }
  std::optional<Box> box;
  for (const auto& root : shown.roots)
    if (root) addBoxesBelow(*root, box);
  // The box is kept relative to the placement, so moving the piece needs no new one: placed at
  // (10, 2), a world box from x 10 to 14 is kept as 0 to 4. A backdrop gets none, and boxOf() then
  // gives nothing for it.
  if (!backdrop) shown.localBox = (box ? *box : kUnitBox.moved(shown.placedAt)).moved(Point{} - shown.placedAt);
  shown_[entry.id] = std::move(shown);
  builtFrom_[entry.id] = withoutPosition(entry.object);
}

void LevelPreview::place(const Entry& entry, Point at) {
  auto it = shown_.find(entry.id);
  if (it == shown_.end()) return;
  // The shift is taken from where the copies stand now, so placing twice at the same point moves
  // nothing the second time. The roots keep their z.
  const Point by = at - it->second.placedAt;
  for (auto& root : it->second.roots)
    if (root) {
      const platform::Vec3 p = root->localPosition();
      root->setLocalPosition({static_cast<float>(p.x + by.x), static_cast<float>(p.y + by.y), p.z});
    }
  it->second.placedAt = at;
}

void LevelPreview::follow(const LevelDocument& doc, const Edit& edit) {
  // An edit may name a piece more than once; the set handles each id once, against the document as
  // it now stands.
  std::set<std::uint64_t> ids;
  for (const EntryChange& c : edit.changes) ids.insert(c.id);
  for (std::uint64_t id : ids) {
    const Entry* e = doc.entry(id);
    if (!e) {
      forget(id);
      continue;
    }
    const auto built = builtFrom_.find(id);
    // Equal but for the position means the copies still look right and only need to move.
    if (shown_.count(id) && built != builtFrom_.end() && built->second == withoutPosition(e->object)) {
      place(*e, positionOf(e->object));
      continue;
    }
    // The old copies have to go first: show() overwrites the entry, and with it the handles needed
    // to destroy them.
    forget(id);
    show(*e);
  }
}

void LevelPreview::offset(const LevelDocument& doc, const std::vector<std::uint64_t>& ids, Point by) {
  // Counted from the document's position, not the last offset, so successive steps of a drag do
  // not add up and a zero `by` puts the pieces back.
  for (std::uint64_t id : ids)
    if (const Entry* e = doc.entry(id)) place(*e, positionOf(e->object) + by);
}

std::optional<Box> LevelPreview::boxOf(const Entry& entry) const {
  auto it = shown_.find(entry.id);
  if (it == shown_.end() || !it->second.localBox) return std::nullopt;
  return it->second.localBox->moved(positionOf(entry.object));
}

}  // namespace editor
