/*
 * Reads input files into a list of events in frame order and feeds them to an Input one frame at a
 * time. While the JSON is being parsed, EventListFilter hands each finished list item to
 * EventReader and drops it from the document, so read() takes the events from script.events_ and
 * not from the JSON. Event problems wait in a list of their own until the whole file has parsed.
 * apply() searches by frame and depends on the order that sortByFrame() sets up in both read() and
 * the constructor.
 */
#include "platform/headless/InputScript.h"

#include <algorithm>
#include <functional>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/content/ContentLibrary.h"
#include "platform/headless/InputScriptHeader.h"
#include "platform/content/JsonText.h"

namespace platform {

using nlohmann::json;

namespace {

// Inclusive in both directions: 100 and -100 pass. The message in readWheel() spells the numbers
// out, so change both together.
constexpr float kMostNotches = 100;

// Checks one JSON value at a time and fills one event from it. It keeps references to the file
// name and the problem list, which must outlive it. With null bindings, any button name that is
// not empty is accepted.
class EventReader {
 public:
  EventReader(const std::string& file, std::vector<ContentProblem>& problems, const Input* bindings)
      : file_(file), problems_(problems), bindings_(bindings) {}

  bool read(const json& j, std::size_t index, InputScript::Event& out) {
    // Names the place in each problem. The index counts from 0 and the message from 1, so index 2
    // reads "event 3", and once the frame is known "event 3 (frame 30)".
    where_ = fmt::format("event {}", index + 1);
    if (!j.is_object()) return fail("", "an event such as {\"frame\": 30, \"button\": \"Jump\", \"state\": \"down\"}", describeJson(j));
    // The range is checked on a long long before the narrowing to int below, so a number too large
    // for an int is refused instead of wrapping.
    if (!j.contains("frame") || !j["frame"].is_number_integer() || j["frame"].get<long long>() < 1 ||
        j["frame"].get<long long>() > 100000000)
      return fail("frame", "a frame number from 1", j.contains("frame") ? describeJson(j["frame"]) : "nothing");
    out.frame = j["frame"].get<int>();
    where_ = fmt::format("event {} (frame {})", index + 1, out.frame);

    const std::vector<std::string> kinds = {"button", "key", "touch", "mouse", "gamepad", "wheel"};
    int count = 0;
    // Exactly one kind key may be present, so only one of the readers below runs and its result
    // can be assigned to ok without losing another's.
    for (const auto& k : kinds) count += j.contains(k) ? 1 : 0;
    if (count != 1) return fail("", "exactly one of \"button\", \"key\", \"touch\", \"mouse\", \"gamepad\" or \"wheel\"",
                                count == 0 ? "none" : "several");
    // Button, key and gamepad events use this list as it stands. The mouse adds a position, while
    // touch and wheel replace the list, so a "state" on either of them is reported as an unknown
    // key.
    std::vector<std::string> allowed = {"frame", "state"};
    bool ok = true;
    if (j.contains("button")) ok = readButton(j, out);
    if (j.contains("key")) ok = readKey(j, out);
    if (j.contains("gamepad")) ok = readGamepad(j, out);
    if (j.contains("mouse")) {
      ok = readMouse(j, out);
      allowed.insert(allowed.end(), {"x", "y"});
    }
    if (j.contains("touch")) {
      ok = readTouch(j, out);
      allowed = {"frame", "phase", "x", "y"};
    }
    if (j.contains("wheel")) {
      ok = readWheel(j, out);
      allowed = {"frame", "x", "y"};
    }
    for (const auto& k : kinds) allowed.push_back(k);
    // fail() stands before the && so that it runs for each unknown key, even when ok is already
    // false.
    for (const auto& [key, value] : j.items())
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) ok = fail(key, "a key of this kind of event", "an unknown key") && ok;
    return ok;
  }

 private:
  bool fail(const std::string& field, std::string expected, std::string found) {
    ContentProblem p;
    p.file = file_;
    p.object = where_;
    p.objectKind.clear();
    p.field = field;
    p.expected = std::move(expected);
    p.found = std::move(found);
    addProblem(problems_, std::move(p));
    return false;
  }

  bool readState(const json& j, InputScript::Event& out) {
    if (j.contains("state") && j["state"] == "down") out.down = true;
    else if (j.contains("state") && j["state"] == "up") out.down = false;
    else return fail("state", "\"down\" or \"up\"", j.contains("state") ? describeJson(j["state"]) : "nothing");
    return true;
  }

  bool readButton(const json& j, InputScript::Event& out) {
    out.kind = InputScript::Event::Kind::Button;
    if (!j["button"].is_string() || j["button"].get<std::string>().empty())
      return fail("button", "the name of an input button, such as \"Jump\"", describeJson(j["button"]));
    out.button = j["button"].get<std::string>();
    // A press of a button nothing is bound to would do nothing, silently.
    if (bindings_ && !bindings_->hasButton(out.button))
      return fail("button", "the name of a button of content/input.json, such as \"Jump\"", describeJson(j["button"]));
    return readState(j, out);
  }

  bool readKey(const json& j, InputScript::Event& out) {
    out.kind = InputScript::Event::Kind::Key;
    if (j["key"].is_string()) out.key = keyFromName(j["key"].get<std::string>());
    if (out.key == 0) return fail("key", "a key name such as \"Space\", \"R\", \"]\", \"1\" or \"Escape\"", describeJson(j["key"]));
    return readState(j, out);
  }

  bool readGamepad(const json& j, InputScript::Event& out) {
    out.kind = InputScript::Event::Kind::Gamepad;
    if (auto pad = j["gamepad"].is_string() ? gamepadButtonFromName(j["gamepad"].get<std::string>()) : std::nullopt) {
      out.pad = *pad;
      return readState(j, out);
    }
    return fail("gamepad", gamepadButtonNames(), describeJson(j["gamepad"]));
  }

  // Needs both axes and stops at the first bad one, x before y. The event's position is written
  // only when both are good.
  bool readPosition(const json& j, InputScript::Event& out) {
    float xy[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
      const char* axis = i == 0 ? "x" : "y";
      const auto value = j.contains(axis) ? jsonFloat(j[axis]) : std::nullopt;
      if (!value)
        return fail(axis, "a screen position in pixels of the 1280 x 720 view", j.contains(axis) ? describeJson(j[axis]) : "nothing");
      xy[i] = *value;
    }
    out.position = {xy[0], xy[1]};
    return true;
  }

  bool readMouse(const json& j, InputScript::Event& out) {
    out.kind = InputScript::Event::Kind::Mouse;
    if (!j["mouse"].is_number_integer() || j["mouse"].get<int>() < 0 || j["mouse"].get<int>() > 2)
      return fail("mouse", "a mouse button: 0 (primary), 1 (secondary) or 2 (middle)", describeJson(j["mouse"]));
    out.index = j["mouse"].get<int>();
    // The middle of the 1280 x 720 view, used when a press or release gives no position. One axis
    // alone is not enough: with only "x": 100 the event fails on "y".
    out.position = {640, 360};
    if (j.contains("state") && j["state"] == "moved") {
      out.kind = InputScript::Event::Kind::MouseMove;
      return readPosition(j, out);
    }
    if ((j.contains("x") || j.contains("y")) && !readPosition(j, out)) return false;
    return readState(j, out);
  }

  bool readWheel(const json& j, InputScript::Event& out) {
    out.kind = InputScript::Event::Kind::Wheel;
    const auto notches = jsonFloat(j["wheel"]);
    if (!notches || std::abs(*notches) > kMostNotches)
      return fail("wheel", "notches the wheel turned, from -100 to 100 (positive: away from the player)", describeJson(j["wheel"]));
    out.amount = *notches;
    // Tells apply() whether to move the pointer first. One axis is enough to set it, and
    // readPosition() then demands the other.
    out.moves = j.contains("x") || j.contains("y");
    return !out.moves || readPosition(j, out);
  }

  bool readTouch(const json& j, InputScript::Event& out) {
    out.kind = InputScript::Event::Kind::Touch;
    if (!j["touch"].is_number_integer() || j["touch"].get<int>() < 0 || j["touch"].get<int>() > 9)
      return fail("touch", "a finger index from 0 to 9", describeJson(j["touch"]));
    out.index = j["touch"].get<int>();
    static const std::vector<std::pair<std::string, TouchPhase>> phases = {
        {"began", TouchPhase::Began}, {"moved", TouchPhase::Moved}, {"ended", TouchPhase::Ended}, {"canceled", TouchPhase::Canceled}};
    bool known = false;
    for (const auto& [name, phase] : phases)
      if (j.contains("phase") && j["phase"] == name) {
        out.phase = phase;
        known = true;
      }
    if (!known) return fail("phase", "\"began\", \"moved\", \"ended\" or \"canceled\"", j.contains("phase") ? describeJson(j["phase"]) : "nothing");
    // A touch may leave its position out in any phase and then counts as the middle of the view.
    out.position = {640, 360};
    if (j.contains("x") || j.contains("y")) return readPosition(j, out);
    return true;
  }

  const std::string& file_;
  std::vector<ContentProblem>& problems_;
  const Input* bindings_;
  std::string where_;
};

}  // namespace

InputScript InputScript::load(const std::filesystem::path& file, const Input* bindings) {
  return readingFile(file, [&] { return read(file, bindings); });
}

namespace {

// Takes each item of the event list (the whole file's list, or a recording's "events") out of the
// document as soon as it is read and keeps only the event it makes: a file of a million events never
// stands in memory as a million JSON objects.
class EventListFilter {
 public:
  EventListFilter(EventReader& reader, std::vector<InputScript::Event>& events) : reader_(reader), events_(events) {}

  // Called by the parser as it goes; returning false drops the value from the document. In [{...}]
  // the list starts at depth 0 and its items end at depth 1; in {"events": [{...}]} the list
  // starts at depth 1 and its items end at depth 2. An item is therefore whatever closes one level
  // below listDepth_.
  bool operator()(int depth, json::parse_event_t event, json& parsed) {
    using E = json::parse_event_t;
    // Scalars count as items too, so a bare 5 in the list reaches the reader and is reported there
    // as no event.
    const bool closesAnItem = event == E::object_end || event == E::array_end || event == E::value;
    if (listDepth_ >= 0 && depth == listDepth_ + 1 && closesAnItem) {
      InputScript::Event e;
      // index_ advances for refused items too, so event numbers match places in the list.
      if (reader_.read(parsed, index_++, e)) events_.push_back(std::move(e));
      return false;
    }
    if (event == E::key && depth == 1) key_ = parsed.get<std::string>();
    if (event == E::array_start && listDepth_ < 0 && (depth == 0 || (depth == 1 && key_ == "events"))) listDepth_ = depth;
    if (event == E::array_end && depth == listDepth_) listDepth_ = -2;  // one list only: a second "events" is refused
    return true;
  }

 private:
  EventReader& reader_;
  std::vector<InputScript::Event>& events_;
  std::size_t index_ = 0;
  std::string key_;
  int listDepth_ = -1;  // the depth of the list being read; -1 before it, -2 after it
};

}  // namespace

InputScript InputScript::read(const std::filesystem::path& file, const Input* bindings) {
  std::vector<ContentProblem> problems, eventProblems;
  const std::string name = file.string();
  InputScript script;
  EventReader reader(name, eventProblems, bindings);
  EventListFilter filter(reader, script.events_);
  json j;
  // The events' problems count only in a file that is JSON throughout.
  if (!parseJsonFile(file, j, problems, "input file", file.filename().string(), std::ref(filter))) throw ContentFailure(problems);
  // A recording wraps its list of events in an object with the run's settings.
  const json* list = &j;
  if (j.is_object()) {
    list = readInputScriptHeader(j, name, script.header_, problems);
    if (!list) throw ContentFailure(problems);
  }
  if (!list->is_array()) {
    ContentProblem p;
    p.file = name;
    p.expected = "a list of input events [{\"frame\": 30, \"button\": \"Jump\", \"state\": \"down\"}, ...]";
    p.found = describeJson(*list);
    throw ContentFailure({p});
  }
  addProblems(problems, eventProblems);
  if (!problems.empty()) throw ContentFailure(problems);
  script.sortByFrame();
  return script;
}

InputScript::InputScript(std::vector<Event> events, Header header) : events_(std::move(events)), header_(std::move(header)) {
  sortByFrame();
}

void InputScript::sortByFrame() {
  // Files and recordings are in order already; sorting them would take a second list as long.
  const auto byFrame = [](const Event& a, const Event& b) { return a.frame < b.frame; };
  // The sort is stable because events of one frame must keep their order: a key's down and up,
  // both at frame 30, could otherwise swap and leave the key held.
  if (std::is_sorted(events_.begin(), events_.end(), byFrame)) return;
  std::stable_sort(events_.begin(), events_.end(), byFrame);
}

void InputScript::apply(int frame, Input& input) const {
  // With events at frames 10, 30, 30 and 45, frame 30 starts at the second and stops at 45. Frame
  // 20 also finds the second, whose frame differs, so nothing is fed.
  auto first = std::lower_bound(events_.begin(), events_.end(), frame, [](const Event& e, int f) { return e.frame < f; });
  for (auto it = first; it != events_.end() && it->frame == frame; ++it) {
    const Event& e = *it;
    switch (e.kind) {
      case Event::Kind::Button: e.down ? input.pressVirtualButton(e.button) : input.releaseVirtualButton(e.button); break;
      case Event::Kind::Key: e.down ? input.pressKey(e.key) : input.releaseKey(e.key); break;
      case Event::Kind::Gamepad: e.down ? input.pressPad(e.pad) : input.releasePad(e.pad); break;
      case Event::Kind::Mouse: e.down ? input.pressMouse(e.index, e.position) : input.releaseMouse(e.index, e.position); break;
      case Event::Kind::MouseMove: input.moveMouse(e.position); break;
      case Event::Kind::Wheel:
        // The pointer moves first so that the wheel turns at the new position.
        if (e.moves) input.moveMouse(e.position);
        input.turnWheel(e.amount);
        break;
      // readTouch() lets four phases through; the two besides Began and Moved both end the touch,
      // and the last argument tells a cancel from a normal end.
      case Event::Kind::Touch:
        if (e.phase == TouchPhase::Began) input.touchBegan(e.index, e.position);
        else if (e.phase == TouchPhase::Moved) input.touchMoved(e.index, e.position);
        else input.touchEnded(e.index, e.position, e.phase == TouchPhase::Canceled);
        break;
    }
  }
}

}  // namespace platform
