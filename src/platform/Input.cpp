/*
 * Turns the events a back end feeds into state that can be asked once per frame, and translates
 * key and gamepad button names to codes and back. A frame starts with beginFrame, which clears the
 * one-frame sets and ages the touches; the feeding methods then tell the listeners and update the
 * held sets. A press or release enters a one-frame set only when it changed a held set. Named
 * buttons store no state of their own: they are worked out from the key, pad and virtual sets when
 * asked.
 */
#include "platform/Input.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace platform {

namespace {

// Order matters for codes with two names: keyName returns the first match, so Return must stay
// ahead of Enter for code 13 to read back as "Return".
const std::vector<std::pair<const char*, KeyCode>>& namedKeys() {
  static const std::vector<std::pair<const char*, KeyCode>> table = {
      {"Space", keys::Space},       {"Escape", keys::Escape},   {"Return", keys::Return},
      {"Enter", keys::Return},      {"Tab", keys::Tab},         {"Backspace", keys::Backspace},
      {"Up", keys::Up},             {"Down", keys::Down},       {"Left", keys::Left},
      {"Right", keys::Right},       {"F1", 0x4000003A},         {"F2", 0x4000003B},
      {"F3", 0x4000003C},           {"F4", 0x4000003D},         {"F5", 0x4000003E},
      {"F6", 0x4000003F},           {"F7", 0x40000040},         {"F8", 0x40000041},
      {"F9", 0x40000042},           {"F10", 0x40000043},        {"F11", keys::F11},
      {"F12", 0x40000045},          {"Left Shift", 0x400000E1}, {"Right Shift", 0x400000E5},
      {"Left Ctrl", 0x400000E0},    {"Right Ctrl", 0x400000E4}, {"Left Alt", 0x400000E2},
      {"Right Alt", 0x400000E6},    {"Delete", 127},
  };
  return table;
}

// The sizes are compared first because std::equal takes b's length on trust. The casts to unsigned
// char are needed since tolower is undefined for negative char values.
bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Space is left out on purpose of the lookup: it has a word for a name in namedKeys, so a name of
// one blank gives 0.
bool isPrintableKey(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || std::string_view("[]-=,./;'\\`").find(c) != std::string_view::npos;
}

}  // namespace

// One-character names skip the table and become the lower-case character, so "R" and "r" both give
// 114.
KeyCode keyFromName(std::string_view name) {
  if (name.size() == 1 && isPrintableKey(name[0]))
    return static_cast<KeyCode>(std::tolower(static_cast<unsigned char>(name[0])));
  for (const auto& [n, code] : namedKeys())
    if (sameName(n, name)) return code;
  return 0;
}

std::string keyName(KeyCode code) {
  // The table goes first so that codes such as 127 get their word.
  for (const auto& [n, c] : namedKeys())
    if (c == code) return n;
  // The range test comes before the cast to char, which would otherwise fold large codes such as
  // 0x4000003A onto unrelated characters.
  if (code > 0 && code < 128 && isPrintableKey(static_cast<char>(code)))
    return std::string(1, static_cast<char>(std::toupper(code)));
  return "Unknown";
}

namespace {
constexpr std::pair<const char*, GamepadButton> kPadNames[] = {
    {"south", GamepadButton::South}, {"east", GamepadButton::East},   {"west", GamepadButton::West},
    {"north", GamepadButton::North}, {"start", GamepadButton::Start}, {"back", GamepadButton::Back},
    {"dpup", GamepadButton::DpadUp}, {"dpdown", GamepadButton::DpadDown}, {"dpleft", GamepadButton::DpadLeft},
    {"dpright", GamepadButton::DpadRight}, {"leftshoulder", GamepadButton::LeftShoulder},
    {"rightshoulder", GamepadButton::RightShoulder}};
}  // namespace

// An exact match, unlike key names: "South" gives nothing.
std::optional<GamepadButton> gamepadButtonFromName(std::string_view name) {
  for (const auto& [n, b] : kPadNames)
    if (name == n) return b;
  return std::nullopt;
}

std::string gamepadButtonNames() {
  std::string names;
  const std::size_t count = std::size(kPadNames);
  // The last name is joined by " or ", the ones between by a comma; the first has only its opening
  // quote.
  for (std::size_t i = 0; i < count; ++i)
    names += (i == 0 ? "\"" : i + 1 == count ? " or \"" : ", \"") + std::string(kPadNames[i].first) + "\"";
  return names;
}

const char* gamepadButtonName(GamepadButton button) {
  for (const auto& [n, b] : kPadNames)
    if (button == b) return n;
  return "?";
}

// With no default case, a compiler can warn about a phase added to the enum but not here; the
// final return serves values outside the enum.
const char* touchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "stationary";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Canceled: return "canceled";
  }
  return "?";
}

Input::Input() {
  // A default that a later bindButton for "Jump" replaces.
  bindButton("Jump", {keys::Space, keys::Up, keys::W}, {GamepadButton::South});
  // Room for a few keys and buttons held at once, so that the first presses of a game allocate nothing.
  for (auto* keys : {&held_, &down_, &up_}) keys->reserve(8);
  for (auto* buttons : {&mouseHeld_, &mouseDown_, &mouseUp_}) buttons->reserve(4);
  for (auto* pad : {&padHeld_, &padDown_}) pad->reserve(4);
  for (auto* named : {&virtualHeld_, &virtualDown_}) named->reserve(4);
}

// Virtual buttons are looked up before the bindings, so a name that was never bound can still be
// held by scripted input.
bool Input::getButton(std::string_view name) const {
  if (virtualHeld_.find(name) != virtualHeld_.end()) return true;
  auto it = buttons_.find(name);
  if (it == buttons_.end()) return false;
  for (auto k : it->second.keys)
    if (getKey(k)) return true;
  for (auto p : it->second.pads)
    if (gamepadButton(p)) return true;
  return false;
}

// Judged per key and pad, not for the button as a whole: with Space already held, pressing Up
// makes "Jump" read as down again in that frame.
bool Input::getButtonDown(std::string_view name) const {
  if (virtualDown_.find(name) != virtualDown_.end()) return true;
  auto it = buttons_.find(name);
  if (it == buttons_.end()) return false;
  for (auto k : it->second.keys)
    if (getKeyDown(k)) return true;
  for (auto p : it->second.pads)
    if (gamepadButtonDown(p)) return true;
  return false;
}

// Replaces the whole binding, keys and pads together; nothing is merged with what was bound
// before.
void Input::bindButton(const std::string& name, std::vector<KeyCode> keyCodes, std::vector<GamepadButton> pads) {
  buttons_[name] = {std::move(keyCodes), std::move(pads)};
}

// An unknown name gives a shared empty list. For a known one the reference is to the stored list,
// so a later bindButton of that name changes what it shows.
const std::vector<KeyCode>& Input::buttonKeys(const std::string& name) const {
  static const std::vector<KeyCode> none;
  auto it = buttons_.find(name);
  return it == buttons_.end() ? none : it->second.keys;
}

void Input::beginFrame() {
  down_.clear();
  up_.clear();
  mouseDown_.clear();
  mouseUp_.clear();
  padDown_.clear();
  virtualDown_.clear();
  wheel_ = 0;
  // Finished touches must go before the loop below, which would turn them back into Stationary.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : touches_) {
    // A tap within one frame is seen as Began in that frame, as Ended in the next, and is gone in
    // the one after.
    t.phase = t.endsNextFrame ? TouchPhase::Ended : TouchPhase::Stationary;
    t.endsNextFrame = false;
  }
}

// Listeners hear repeated presses too, but a key that is already held does not count as down
// again.
void Input::pressKey(KeyCode code) {
  for (InputListener* l : listeners_) l->keyFed(code, true);
  if (held_.insert(code)) down_.insert(code);
}

// A key pressed and released between two beginFrame calls is in both down_ and up_ though no
// longer held, so a quick tap is not lost.
void Input::releaseKey(KeyCode code) {
  for (InputListener* l : listeners_) l->keyFed(code, false);
  if (held_.erase(code)) up_.insert(code);
}

void Input::pressMouse(int button, Vec2 position) {
  for (InputListener* l : listeners_) l->mouseFed(button, true, position);
  // The position is taken even when the button was already held.
  mousePosition_ = position;
  if (mouseHeld_.insert(button)) mouseDown_.insert(button);
}

void Input::releaseMouse(int button, Vec2 position) {
  for (InputListener* l : listeners_) l->mouseFed(button, false, position);
  mousePosition_ = position;
  if (mouseHeld_.erase(button)) mouseUp_.insert(button);
}

void Input::moveMouse(Vec2 position) {
  for (InputListener* l : listeners_) l->mouseMoved(position);
  mousePosition_ = position;
}

void Input::turnWheel(float notches) {
  for (InputListener* l : listeners_) l->wheelFed(notches);
  wheel_ += notches;
}

// Skips finished touches, so a finger id can be used again while its old touch is still listed.
// The pointer is into touches_ and does not outlast an insertion or removal there.
Touch* Input::findTouch(int fingerId) {
  for (auto& t : touches_)
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
  return nullptr;
}

void Input::touchBegan(int fingerId, Vec2 position) {
  for (InputListener* l : listeners_) l->touchFed(fingerId, TouchPhase::Began, position);
  // A second begin for a finger still down is told to listeners but adds no touch.
  if (findTouch(fingerId)) return;
  touches_.push_back({fingerId, position, TouchPhase::Began});
}

void Input::touchMoved(int fingerId, Vec2 position) {
  for (InputListener* l : listeners_) l->touchFed(fingerId, TouchPhase::Moved, position);
  if (Touch* t = findTouch(fingerId)) {
    t->position = position;
    // Began is kept for its whole frame, so that a finger that lands and moves at once is still
    // seen to begin; only its position changes.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  }
}

void Input::touchEnded(int fingerId, Vec2 position, bool canceled) {
  for (InputListener* l : listeners_) l->touchFed(fingerId, canceled ? TouchPhase::Canceled : TouchPhase::Ended, position);
  if (Touch* t = findTouch(fingerId)) {
    t->position = position;
    // Ending at once would hide the Began phase from the frame, so the end is put off to
    // beginFrame.
    if (t->phase == TouchPhase::Began)
      t->endsNextFrame = true;
    else
      t->phase = canceled ? TouchPhase::Canceled : TouchPhase::Ended;
  }
}

void Input::pressPad(GamepadButton b) {
  for (InputListener* l : listeners_) l->padFed(b, true);
  if (padHeld_.insert(b)) padDown_.insert(b);
}

// Pads have no set of releases, so only the held state changes; padDown_ keeps a press made in the
// same frame.
void Input::releasePad(GamepadButton b) {
  for (InputListener* l : listeners_) l->padFed(b, false);
  padHeld_.erase(b);
}

void Input::pressVirtualButton(const std::string& name) {
  for (InputListener* l : listeners_) l->virtualButtonFed(name, true);
  if (virtualHeld_.insert(name)) virtualDown_.insert(name);
}

void Input::releaseVirtualButton(const std::string& name) {
  for (InputListener* l : listeners_) l->virtualButtonFed(name, false);
  virtualHeld_.erase(name);
}

// Goes through the ordinary release methods so that listeners are told and the key and mouse
// releases show in this frame.
void Input::releaseAll() {
  // Copies: releasing changes the sets.
  for (auto k : FlatSet<KeyCode>(held_)) releaseKey(k);
  // Passing the present position leaves the pointer where it is.
  for (auto m : FlatSet<int>(mouseHeld_)) releaseMouse(m, mousePosition_);
  for (auto b : FlatSet<GamepadButton>(padHeld_)) releasePad(b);
  for (const auto& name : FlatSet<std::string>(virtualHeld_)) releaseVirtualButton(name);
  for (auto& t : touches_) {
    // A finger that began this frame is cancelled at once here, where a fed cancel would let it be
    // seen for the frame; only a focus lost in the very frame a finger came down tells the two apart.
    if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
      for (InputListener* l : listeners_) l->touchFed(t.fingerId, TouchPhase::Canceled, t.position);
    // The touches stay listed as canceled until the next beginFrame, which removes them before it
    // looks at endsNextFrame.
    t.phase = TouchPhase::Canceled;
  }
}

}  // namespace platform

