// Reads skeleton files (content/skeletons/NAME.json); docs/skeleton-format.md describes the format.
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>

#include "platform/animation/JsonReader.h"
#include "platform/animation/Polygon.h"
#include "platform/animation/SkeletonData.h"

namespace platform::animation {

using nlohmann::json;

namespace {

// With 65535 points the highest index is 65534, which still fits.
constexpr std::size_t kMaxPolygonPoints = 65535;  // triangle indices are 16 bit

// The names a list of things is known by, for "expected one of ..." texts.
std::string someNames(const std::map<std::string, int>& names) {
  // The map is sorted by name; sorting by index instead lists the names in the order the file
  // gives them.
  std::vector<std::pair<int, std::string>> ordered;
  for (const auto& [name, index] : names) ordered.emplace_back(index, name);
  std::sort(ordered.begin(), ordered.end());
  std::string out;
  std::size_t shown = 0;
  for (const auto& [index, name] : ordered) {
    // The thirteenth name ends the list with dots, while exactly twelve are shown without them.
    if (++shown > 12) return out + ", ...";
    out += fmt::format("{}{}", out.empty() ? "" : ", ", name);
  }
  return out;
}

// Lets readTimeline and readKeyframe serve every value type. An empty result makes the key be left
// out of the timeline.
template <class T>
using ValueReader = std::function<std::optional<T>(const json&, const Place&)>;

// Fills data_ in one pass and reports faults to reader_ without stopping, putting defaults where a
// value is unusable. Those defaults never leave parse, which throws once a problem is recorded.
// The name maps grow during read and are not cleared, so one instance serves one document; both
// references must outlive it.
class SkeletonReader {
 public:
  SkeletonReader(JsonReader& reader, SkeletonData& data) : reader_(reader), data_(data) {}

  void read(const json& root) {
    if (!reader_.object(root, {}, "an object with the fields bones, parts and animations",
                        {"bones", "parts", "animations"}))
      return;
    // The order is fixed: parts look up bone names, and animations look up both bone and part
    // names. A missing list is reported and the remaining ones are still read.
    if (const json* bones = reader_.required(root, "", "bones", "a list of bones")) readBones(*bones);
    if (const json* parts = reader_.required(root, "", "parts", "a list of parts")) readParts(*parts);
    // Animations may be left out altogether, unlike bones and parts.
    if (auto animations = root.find("animations"); animations != root.end()) readAnimations(*animations);
  }

 private:
  // ---- bones ----

  void readBones(const json& bones) {
    if (!bones.is_array() || bones.empty()) {
      reader_.problem({"", "bones"}, "a list of at least one bone", describeJson(bones));
      return;
    }
    for (std::size_t i = 0; i < bones.size(); ++i) readBone(bones[i], itemPath("bones", i));
  }

  void readBone(const json& value, const std::string& where) {
    BoneData bone;
    // Every list item is pushed, broken or not, so this index equals the bone's position in the
    // file and later references stay aligned.
    const int index = static_cast<int>(data_.bones.size());
    if (reader_.object(value, {where, ""}, "a bone (an object with at least a name)",
                       {"name", "parent", "position", "rotation", "scale", "length"})) {
      if (const json* name = reader_.required(value, where, "name", "a name for the bone"))
        if (auto text = reader_.name(*name, {where, "name"})) bone.name = *text;
      // The parent is resolved before this bone's own name is registered. A bone therefore cannot
      // be its own parent, and only earlier bones are found, which rules out cycles and keeps
      // parents ahead of their children.
      if (auto parent = value.find("parent"); parent != value.end()) bone.parent = parentOf(*parent, where);
      if (auto position = value.find("position"); position != value.end())
        bone.position = reader_.point(*position, {where, "position"}).value_or(Vec2{});
      if (auto rotation = value.find("rotation"); rotation != value.end())
        bone.rotation = reader_.number(*rotation, {where, "rotation"}).value_or(0.0f);
      if (auto scale = value.find("scale"); scale != value.end())
        bone.scale = reader_.scale(*scale, {where, "scale"}).value_or(Vec2{1, 1});
      if (auto length = value.find("length"); length != value.end())
        bone.length = reader_.numberIn(*length, {where, "length"}, 0, 1e6f, "a length of 0 or more").value_or(0.0f);
    }
    // emplace keeps the first entry, so a repeated name goes on meaning the earlier bone. An empty
    // name, left when the field was missing or refused, is not registered and so is not reported
    // as a duplicate.
    if (!bone.name.empty() && !boneNames_.emplace(bone.name, index).second)
      reader_.problem({where, "name"}, "a name no other bone has", fmt::format("\"{}\", used before", bone.name));
    data_.bones.push_back(std::move(bone));
  }

  int parentOf(const json& value, const std::string& where) {
    auto name = reader_.name(value, {where, "parent"});
    // -1 is also the value of a bone without a parent, so the remaining fields can be read as
    // usual.
    if (!name) return -1;
    if (auto found = boneNames_.find(*name); found != boneNames_.end()) return found->second;
    reader_.problem({where, "parent"}, "the name of a bone listed before this one",
                    fmt::format("\"{}\", which is not the name of an earlier bone", *name));
    return -1;
  }

  // ---- parts ----

  void readParts(const json& parts) {
    if (!parts.is_array() || parts.empty()) {
      reader_.problem({"", "parts"}, "a list of at least one part", describeJson(parts));
      return;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) readPart(parts[i], itemPath("parts", i));
    // Starts from file order and sorts by layer. The sort must be stable so that equal layers keep
    // that order: layers 1, 0, 1 give the draw order 1, 0, 2.
    data_.drawOrder.resize(data_.parts.size());
    for (std::size_t i = 0; i < data_.parts.size(); ++i) data_.drawOrder[i] = static_cast<int>(i);
    std::stable_sort(data_.drawOrder.begin(), data_.drawOrder.end(),
                     [&](int a, int b) { return data_.parts[a].layer < data_.parts[b].layer; });
  }

  void readPart(const json& value, const std::string& where) {
    PartData part;
    const int index = static_cast<int>(data_.parts.size());
    // Only the object test happens here, because the set of allowed fields depends on the type,
    // which readPartFields has to read first.
    if (value.is_object())
      readPartFields(value, where, part);
    else
      reader_.problem({where, ""}, "a part (an object with name, bone, type and color)", describeJson(value));
    // Same rule as for bones: the first part keeps the name, and the duplicate still takes its
    // place in the list.
    if (!part.name.empty() && !partNames_.emplace(part.name, index).second)
      reader_.problem({where, "name"}, "a name no other part has", fmt::format("\"{}\", used before", part.name));
    data_.parts.push_back(std::move(part));
  }

  void readPartFields(const json& value, const std::string& where, PartData& part) {
    // Stays empty when the type is missing or unknown, which the steps below treat as a third
    // case.
    std::optional<PartShape> shape;
    if (const json* type = reader_.required(value, where, "type", "\"polygon\" or \"circle\"")) {
      if (*type == "polygon")
        shape = PartShape::Polygon;
      else if (*type == "circle")
        shape = PartShape::Circle;
      else
        reader_.problem({where, "type"}, "\"polygon\" or \"circle\"", describeJson(*type));
    }
    const Place place{where, ""};
    // With a known type the other shape's fields count as unknown, so a radius on a polygon is
    // reported. With no usable type the fields of both shapes are accepted, so one wrong type does
    // not bring further complaints about fields that may be right. The expected text can be empty
    // because the caller has already made sure this is an object.
    if (shape == PartShape::Polygon)
      reader_.object(value, place, "", {"name", "bone", "type", "color", "layer", "visible", "points"});
    else if (shape == PartShape::Circle)
      reader_.object(value, place, "", {"name", "bone", "type", "color", "layer", "visible", "center", "radius"});
    else
      reader_.object(value, place, "",
                     {"name", "bone", "type", "color", "layer", "visible", "points", "center", "radius"});

    if (const json* name = reader_.required(value, where, "name", "a name for the part"))
      if (auto text = reader_.name(*name, {where, "name"})) part.name = *text;
    if (const json* bone = reader_.required(value, where, "bone", "the name of the bone that carries it"))
      part.bone = boneOf(*bone, {where, "bone"});
    if (const json* color = reader_.required(value, where, "color", "a colour such as \"#ff8800\""))
      part.color = reader_.color(*color, {where, "color"}).value_or(Color{});
    if (auto layer = value.find("layer"); layer != value.end())
      part.layer = reader_.integer(*layer, {where, "layer"}).value_or(0);
    if (auto visible = value.find("visible"); visible != value.end())
      part.visible = reader_.boolean(*visible, {where, "visible"}).value_or(true);

    // Without a shape no geometry is read, since it is unclear which fields should be required.
    if (shape == PartShape::Polygon) readPolygon(value, where, part);
    if (shape == PartShape::Circle) readCircle(value, where, part);
  }

  // Parts are read after the whole bone list, so any bone may be named here, not only earlier
  // ones. On failure 0 is a placeholder that keeps the index usable while reading goes on.
  int boneOf(const json& value, const Place& place) {
    auto name = reader_.name(value, place);
    if (!name) return 0;
    if (auto found = boneNames_.find(*name); found != boneNames_.end()) return found->second;
    reader_.problem(place, "the name of a bone: " + someNames(boneNames_),
                    fmt::format("\"{}\", which is not the name of a bone", *name));
    return 0;
  }

  void readPolygon(const json& value, const std::string& where, PartData& part) {
    part.shape = PartShape::Polygon;
    const json* points = reader_.required(value, where, "points", "a list of points [x, y]");
    if (!points) return;
    // The upper limit protects triangulate, whose 16-bit indices could not number a longer
    // outline.
    if (!points->is_array() || points->size() < 3 || points->size() > kMaxPolygonPoints) {
      reader_.problem({where, "points"}, "a list of 3 to 65535 points [x, y]", describeJson(*points));
      return;
    }
    bool complete = true;
    for (std::size_t i = 0; i < points->size(); ++i) {
      auto point = reader_.point((*points)[i], {where, itemPath("points", i)});
      complete = complete && point.has_value();
      // A bad point is replaced by (0, 0) and the loop goes on, so each bad point in the list gets
      // its own report.
      part.points.push_back(point.value_or(Vec2{}));
    }
    if (!complete) return;
    if (auto fault = outlineProblem(part.points)) {
      reader_.problem({where, "points"}, "an outline whose edges neither touch nor cross", *fault);
      return;
    }
    // Reached only by outlines that passed the check, which is what ear clipping needs to fill the
    // whole shape.
    part.triangles = triangulate(part.points);
  }

  void readCircle(const json& value, const std::string& where, PartData& part) {
    part.shape = PartShape::Circle;
    // A circle without a center sits at the bone's origin.
    if (auto center = value.find("center"); center != value.end())
      part.center = reader_.point(*center, {where, "center"}).value_or(Vec2{});
    if (const json* radius = reader_.required(value, where, "radius", "a radius above 0")) {
      auto r = reader_.numberIn(*radius, {where, "radius"}, 0, 1e6f, "a radius above 0");
      // The range starts at 0, so a radius of exactly 0 has to be turned down separately. Testing
      // r first avoids a second report when numberIn gave nothing.
      if (r && *r <= 0) reader_.problem({where, "radius"}, "a radius above 0", describeJson(*radius));
      part.radius = r.value_or(0.0f);
    }
  }

  // ---- animations ----

  void readAnimations(const json& animations) {
    if (!animations.is_object()) {
      reader_.problem({"", "animations"}, "an object of animations by name", describeJson(animations));
      return;
    }
    // This JSON type keeps object members sorted by key, so the animations end up in name order,
    // not in the order of the file.
    for (const auto& [name, value] : animations.items()) {
      const std::string where = childPath("animations", name);
      // Reported without skipping the entry, so faults inside the animation show up in the same
      // run.
      if (name.empty()) reader_.problem({"animations", ""}, "animation names that are not empty", "an empty name");
      AnimationData animation;
      animation.name = name;
      readAnimation(value, where, animation);
      data_.animations.push_back(std::move(animation));
    }
  }

  void readAnimation(const json& value, const std::string& where, AnimationData& animation) {
    if (!reader_.object(value, {where, ""}, "an animation (an object with a duration)",
                        {"duration", "bones", "parts", "events"}))
      return;
    // Optional so that "unknown" differs from 0. Key and event times are checked against it, and a
    // broken duration must not make them all look too late.
    std::optional<float> duration;
    if (const json* d = reader_.required(value, where, "duration", "a duration in seconds above 0")) {
      duration = reader_.numberIn(*d, {where, "duration"}, 0, 1e6f, "a duration in seconds above 0");
      if (duration && *duration <= 0) {
        reader_.problem({where, "duration"}, "a duration in seconds above 0", describeJson(*d));
        // Back to unknown: a limit of 0 would refuse every later key, while an empty one falls
        // back to the wide limit in keyTime and readEvents.
        duration.reset();
      }
    }
    animation.duration = duration.value_or(0.0f);
    // Passes the optional and not animation.duration, which has already turned an unknown duration
    // into 0.
    if (auto bones = value.find("bones"); bones != value.end()) readBoneTimelines(*bones, where, duration, animation);
    if (auto parts = value.find("parts"); parts != value.end()) readPartTimelines(*parts, where, duration, animation);
    if (auto events = value.find("events"); events != value.end()) readEvents(*events, where, duration, animation);
  }

  void readBoneTimelines(const json& bones, const std::string& animationPath, std::optional<float> duration,
                         AnimationData& animation) {
    const std::string where = childPath(animationPath, "bones");
    if (!bones.is_object()) {
      reader_.problem({animationPath, "bones"}, "an object of bone timelines by bone name", describeJson(bones));
      return;
    }
    for (const auto& [boneName, value] : bones.items()) {
      const auto bone = boneNames_.find(boneName);
      // An unknown bone does not end the entry; its timelines are still read for their own faults,
      // with bone 0 as a placeholder.
      if (bone == boneNames_.end())
        reader_.problem({where, boneName}, "the name of a bone: " + someNames(boneNames_), "no bone of that name");
      const std::string path = childPath(where, boneName);
      if (!reader_.object(value, {where, boneName}, "an object with rotate, translate or scale timelines",
                          {"rotate", "translate", "scale"}))
        continue;
      BoneTimelines timelines;
      timelines.bone = bone == boneNames_.end() ? 0 : bone->second;
      // Rotation, translation and scale can be blended between keys, so their keyframes may carry
      // a curve.
      const Timing timing{path, duration, true};
      if (auto rotate = value.find("rotate"); rotate != value.end())
        timelines.rotate = readTimeline<float>(*rotate, timing, "rotate",
                                               [this](const json& v, const Place& p) { return reader_.number(v, p); });
      if (auto translate = value.find("translate"); translate != value.end())
        timelines.translate = readTimeline<Vec2>(*translate, timing, "translate",
                                                 [this](const json& v, const Place& p) { return reader_.point(v, p); });
      if (auto scale = value.find("scale"); scale != value.end())
        timelines.scale = readTimeline<Vec2>(*scale, timing, "scale",
                                             [this](const json& v, const Place& p) { return reader_.scale(v, p); });
      animation.bones.push_back(std::move(timelines));
    }
  }

  void readPartTimelines(const json& parts, const std::string& animationPath, std::optional<float> duration,
                         AnimationData& animation) {
    const std::string where = childPath(animationPath, "parts");
    if (!parts.is_object()) {
      reader_.problem({animationPath, "parts"}, "an object of part timelines by part name", describeJson(parts));
      return;
    }
    for (const auto& [partName, value] : parts.items()) {
      const auto part = partNames_.find(partName);
      // Handled like an unknown bone above: reported, then read on with index 0.
      if (part == partNames_.end())
        reader_.problem({where, partName}, "the name of a part: " + someNames(partNames_), "no part of that name");
      const std::string path = childPath(where, partName);
      if (!reader_.object(value, {where, partName}, "an object with color, alpha or visible timelines",
                          {"color", "alpha", "visible"}))
        continue;
      PartTimelines timelines;
      timelines.part = part == partNames_.end() ? 0 : part->second;
      if (auto color = value.find("color"); color != value.end())
        timelines.color = readTimeline<Color>(*color, {path, duration, true}, "color",
                                              [this](const json& v, const Place& p) { return reader_.color(v, p); });
      if (auto alpha = value.find("alpha"); alpha != value.end())
        timelines.alpha = readTimeline<float>(
            *alpha, {path, duration, true}, "alpha",
            [this](const json& v, const Place& p) { return reader_.numberIn(v, p, 0, 1, "an opacity from 0 to 1"); });
      // The false bars the curve field: a switch has no values between on and off, so a curve on
      // these keys is reported as an unknown field.
      if (auto visible = value.find("visible"); visible != value.end())
        timelines.visible = readTimeline<bool>(*visible, {path, duration, false}, "visible",
                                               [this](const json& v, const Place& p) { return reader_.boolean(v, p); });
      animation.parts.push_back(std::move(timelines));
    }
  }

  // What keyframes of one timeline are checked against.
  struct Timing {
    std::string owner;              // path of the bone or part timelines
    std::optional<float> duration;  // unknown when the animation's own duration is broken
    bool curves;                    // whether keys may choose how they blend
  };

  // Names the upper limit only when it is known. For a duration of 2 the text reads "a time in
  // seconds from 0 to 2 (the animation's duration)".
  std::string timeExpectation(const Timing& timing) const {
    return timing.duration ? fmt::format("a time in seconds from 0 to {} (the animation's duration)", *timing.duration)
                           : std::string("a time in seconds of 0 or more");
  }

  template <class T>
  Timeline<T> readTimeline(const json& keys, const Timing& timing, const std::string& kind,
                           const ValueReader<T>& readValue) {
    // Collects only keys whose time and value are both good. Because keyTime refuses any time not
    // above the previous one, the finished list is in strictly rising time order without sorting.
    Timeline<T> timeline;
    const std::string where = childPath(timing.owner, kind);
    if (!keys.is_array() || keys.empty()) {
      reader_.problem({timing.owner, kind}, "a list of keyframes {\"time\": ..., \"value\": ...}", describeJson(keys));
      return timeline;
    }
    std::optional<float> previous;  // the last good key time, for the order check
    // previous goes along by reference and is moved on by readKeyframe, so the keys must be read
    // in list order.
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (auto keyframe = readKeyframe(keys[i], itemPath(where, i), timing, readValue, previous))
        timeline.keys.push_back(*keyframe);
    return timeline;
  }

  template <class T>
  std::optional<Keyframe<T>> readKeyframe(const json& key, const std::string& keyPath, const Timing& timing,
                                          const ValueReader<T>& readValue, std::optional<float>& previous) {
    constexpr std::string_view kExpected = "a keyframe {\"time\": ..., \"value\": ...}";
    // Two calls, because the allowed fields differ: curve is known only where the timeline can
    // blend.
    const bool isObject = timing.curves ? reader_.object(key, {keyPath, ""}, kExpected, {"time", "value", "curve"})
                                        : reader_.object(key, {keyPath, ""}, kExpected, {"time", "value"});
    if (!isObject) return std::nullopt;
    Keyframe<T> keyframe;
    std::optional<float> time;
    if (const json* t = reader_.required(key, keyPath, "time", timeExpectation(timing)))
      time = keyTime(*t, keyPath, timing, previous);
    std::optional<T> value;
    if (const json* v = reader_.required(key, keyPath, "value", "a value for the keyframe"))
      value = readValue(*v, {keyPath, "value"});
    if (auto curve = key.find("curve"); curve != key.end()) keyframe.curve = curveOf(*curve, {keyPath, "curve"});
    // Moves on even when the value is bad, so the next key is still compared with its real
    // neighbour. A refused time does not count: for 0, 2, 1, 1.5 the 1 is refused and 1.5 is then
    // measured against 2 and refused too.
    if (time) previous = time;
    // Comes after time, value and curve have all been read, so one key can report several faults
    // before it is dropped.
    if (!time || !value) return std::nullopt;
    keyframe.time = *time;
    keyframe.value = *value;
    return keyframe;
  }

  std::optional<float> keyTime(const json& value, const std::string& keyPath, const Timing& timing,
                               std::optional<float> previous) {
    // With no known duration a million seconds serves as the limit, the same bound that durations
    // have.
    const float high = timing.duration.value_or(1e6f);
    auto time = reader_.numberIn(value, {keyPath, "time"}, 0, high, timeExpectation(timing));
    // Equal times are refused as well, so two neighbouring keys always have a time span above zero
    // between them.
    if (time && previous && *time <= *previous) {
      reader_.problem({keyPath, "time"}, fmt::format("a time after {} (keyframes go in time order)", *previous),
                      describeJson(value));
      return std::nullopt;
    }
    return time;
  }

  Curve curveOf(const json& value, const Place& place) {
    // Comparing JSON with a string is false for other types, so a number or null falls through to
    // the problem below. A keyframe without this field keeps its default curve, as this method is
    // then not called.
    if (value == "linear") return Curve::Linear;
    if (value == "step") return Curve::Step;
    if (value == "smooth") return Curve::Smooth;
    reader_.problem(place, "\"linear\", \"step\" or \"smooth\"", describeJson(value));
    return Curve::Linear;
  }

  void readEvents(const json& events, const std::string& animationPath, std::optional<float> duration,
                  AnimationData& animation) {
    // Unlike a keyframe list, the list of events may be empty.
    if (!events.is_array()) {
      reader_.problem({animationPath, "events"}, "a list of events {\"time\": ..., \"name\": ...}",
                      describeJson(events));
      return;
    }
    const std::string where = childPath(animationPath, "events");
    // Made so that events can share timeExpectation with the keyframes.
    const Timing timing{where, duration, false};
    for (std::size_t i = 0; i < events.size(); ++i) {
      const std::string eventPath = itemPath(where, i);
      if (!reader_.object(events[i], {eventPath, ""}, "an event {\"time\": ..., \"name\": ...}", {"time", "name"}))
        continue;
      // A bad name or time leaves a default and the event is still added, so both fields are
      // checked.
      AnimationEvent event;
      if (const json* name = reader_.required(events[i], eventPath, "name", "a name for the event"))
        event.name = reader_.name(*name, {eventPath, "name"}).value_or("");
      if (const json* time = reader_.required(events[i], eventPath, "time", timeExpectation(timing)))
        event.time = reader_.numberIn(*time, {eventPath, "time"}, 0, duration.value_or(1e6f), timeExpectation(timing))
                         .value_or(0.0f);
      animation.events.push_back(std::move(event));
    }
    // Events may be listed in any order and may share a time. The stable sort puts them in time
    // order and keeps file order among equals: times 2, 1, 1 become second, third, first.
    std::stable_sort(animation.events.begin(), animation.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }

  JsonReader& reader_;
  SkeletonData& data_;
  // Name to index in data_.bones, filled by readBone while the list is read. What a lookup finds
  // therefore depends on when it happens.
  std::map<std::string, int> boneNames_;
  std::map<std::string, int> partNames_;
};

}  // namespace

SkeletonData SkeletonData::parse(const std::string& text, const std::string& fileLabel) {
  JsonReader reader(fileLabel);
  SkeletonData data;
  // The tree is walked only when the text was JSON; otherwise data stays empty and the check below
  // decides.
  if (auto root = reader.parse(text)) readingFile(fileLabel, [&] { SkeletonReader(reader, data).read(*root); });
  // The single exit for faults: everything collected while parsing and reading is thrown together,
  // so a caller gets either complete data or none.
  if (!reader.problems().empty()) throw ContentFailure(reader.problems());
  return data;
}

SkeletonData SkeletonData::load(const std::filesystem::path& file) {
  // A file that cannot be read is reported at once as a single problem, without trying to parse
  // the text.
  FileText read = readWholeFile(file);
  if (!read.error.empty())
    throw ContentFailure({{file.string(), "", "", "", "", "", "the skeleton file cannot be read: " + read.error}});
  // The path becomes the label, so later messages name the file as it was asked for.
  return parse(read.text, file.string());
}

}  // namespace platform::animation
