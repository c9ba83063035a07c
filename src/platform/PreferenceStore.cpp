#include "platform/PreferenceStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"
#include "platform/Math.h"
#include "platform/content/ContentError.h"
#include "platform/content/JsonText.h"
#include "platform/Log.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace platform {
namespace {

constexpr int kFormatVersion = 1;
constexpr const char* kFileName = "prefs.json";
// A store holds a handful of numbers; anything this big is not one, and is not read into memory.
constexpr std::size_t kLargestFile = 1 << 20;
constexpr double kLongestRetryDelay = 60.0;

std::string reasonFor(int err) { return std::generic_category().message(err); }

using Value = PreferenceStore::Value;

bool sameValue(const Value& a, const Value& b) {
  if (a.index() != b.index()) return false;
  if (const int* i = std::get_if<int>(&a)) return *i == std::get<int>(b);
  // Bitwise, so that -0 replacing 0 still counts as a change and is written.
  return sameBits(std::get<float>(a), std::get<float>(b));
}

// What a key holds once two writers' values meet: `ours` is this store's, `theirs` the other's.
Value settle(MergeRule rule, const Value* theirs, const Value& ours) {
  if (rule != MergeRule::GreaterWins || !theirs || theirs->index() != ours.index()) return ours;
  return *theirs > ours ? *theirs : ours;  // the same kind: compares the two numbers
}

// Holds the data folder's lock while a write reads, settles and replaces the file, so two copies of
// the game never both read the old file and each write over the other's change. A folder that cannot
// be locked is written without (a file system without locks, or a browser's in-memory one).
class FolderLock {
 public:
  explicit FolderLock(const fs::path& dir) : folder_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
#ifndef __EMSCRIPTEN__
    if (folder_.valid())
      while (::flock(folder_.get(), LOCK_EX) != 0 && errno == EINTR) {
      }
#endif
  }  // closing the folder lets go of the lock

 private:
  FileHandle folder_;
};

template <class Map>
bool sameValues(const Map& a, const Map& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const auto& x, const auto& y) { return x.first == y.first && sameValue(x.second, y.second); });
}

// The shortest decimal that reads back as the same float, so the file says 0.7 rather than
// 0.699999988079071; the exact double of the float when the short form would not come back intact.
double floatForJson(float value) {
  char text[32];
  auto printed = std::to_chars(text, text + sizeof text, value);
  double shortest = 0;
  auto parsed = std::from_chars(text, printed.ptr, shortest);
  if (printed.ec == std::errc() && parsed.ec == std::errc() &&
      sameBits(static_cast<float>(shortest), value))
    return shortest;
  return static_cast<double>(value);
}

template <class Map>
std::string encode(const Map& values) {
  nlohmann::ordered_json ints = nlohmann::ordered_json::object();
  nlohmann::ordered_json floats = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) {
    if (const int* i = std::get_if<int>(&value)) ints[key] = *i;
    else floats[key] = floatForJson(std::get<float>(value));
  }
  nlohmann::ordered_json doc;
  doc["version"] = kFormatVersion;
  doc["ints"] = std::move(ints);
  doc["floats"] = std::move(floats);
  return doc.dump(2) + "\n";
}

std::optional<int> asInt(const json& value) {
  if (value.is_number_unsigned()) {
    auto n = value.get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
  } else if (value.is_number_integer()) {
    auto n = value.get<std::int64_t>();
    if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) return static_cast<int>(n);
  }
  return std::nullopt;
}

std::optional<float> asFloat(const json& value) { return jsonFloat(value); }

struct Decoded {
  std::map<std::string, std::variant<int, float>, std::less<>> values;
  std::vector<std::string> problems;
};

template <class Read>
void decodeSection(const json& doc, const char* section, const char* expected, Read read, Decoded& out) {
  auto it = doc.find(section);
  if (it == doc.end()) return;
  if (!it->is_object()) {
    out.problems.push_back(fmt::format("\"{}\" should be an object, found {}", section, describeJson(*it)));
    return;
  }
  for (const auto& [key, value] : it->items()) {
    auto read_value = read(value);
    if (!read_value) {
      out.problems.push_back(fmt::format("{} in \"{}\" should be {}, found {}", quotedText(key), section, expected, describeJson(value)));
    } else if (!out.values.emplace(key, *read_value).second) {
      out.problems.push_back(fmt::format("{} is both in \"ints\" and in \"floats\"", quotedText(key)));
    }
  }
}

Decoded decode(const std::string& text) {
  Decoded out;
  ParsedJson parsed = parseJsonText(text);
  if (!parsed.value) {
    out.problems.push_back(parsed.message("broken JSON"));
    return out;
  }
  const json& doc = *parsed.value;
  if (!doc.is_object()) {
    out.problems.push_back(fmt::format("expected an object at the top, found {}", describeJson(doc)));
    return out;
  }
  auto version = doc.find("version");
  if (version == doc.end()) {
    out.problems.push_back("it has no \"version\"");
    return out;
  }
  // Another version may be laid out differently, so nothing else is worth checking.
  if (!version->is_number_integer() || *version != kFormatVersion) {
    out.problems.push_back(fmt::format("\"version\" is {}, and this game reads only version {}", describeJson(*version), kFormatVersion));
    return out;
  }
  for (const auto& [field, value] : doc.items())
    if (field != "version" && field != "ints" && field != "floats")
      out.problems.push_back(fmt::format("unknown field {} (a store has \"version\", \"ints\" and \"floats\")", quotedText(field)));
  decodeSection(doc, "ints", "a whole number that fits an int", asInt, out);
  decodeSection(doc, "floats", "a number that fits a float", asFloat, out);
  return out;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& part : parts) out += (out.empty() ? "" : "; ") + part;
  return out;
}

std::string localTimestamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[32] = "unknown-time";
  if (::localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Renames `from` to `to` unless `to` exists. Returns 0 or the errno of the failure (EEXIST when taken).
int renameWithoutReplacing(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  // The file system has no rename that refuses to replace: check first. Only the game writes here.
  std::error_code ec;
  if (fs::symlink_status(to, ec).type() != fs::file_type::not_found) return ec ? ec.value() : EEXIST;
  return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

struct SetAside {
  fs::path target;
  std::string error;  // empty when the file was moved
};

SetAside moveAside(const fs::path& file) {
  const std::string base = file.string() + ".unreadable-" + localTimestamp();
  for (int attempt = 1; attempt <= 1000; ++attempt) {
    fs::path target = attempt == 1 ? fs::path(base) : fs::path(fmt::format("{}-{}", base, attempt));
    int err = renameWithoutReplacing(file, target);
    if (err == 0) return {target, {}};
    if (err != EEXIST) return {{}, fmt::format("cannot rename it to {} ({})", target.string(), reasonFor(err))};
  }
  return {{}, fmt::format("every name from {} to {}-1000 is taken", base, base)};
}

bool isValidUtf8(std::string_view key) {
  try {
    (void)json(std::string(key)).dump();
    return true;
  } catch (const json::type_error&) {
    return false;
  }
}

}  // namespace

PreferenceStore::PreferenceStore(fs::path dataDir, Log& log) : dir_(std::move(dataDir)), log_(log) {
  if (dir_.empty()) {
    log_.error("Preferences: the game has no data folder; records and settings last only until it quits");
    return;
  }
  file_ = dir_ / kFileName;
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) {
    log_.error(fmt::format("Preferences: cannot create the data folder {} ({})", dir_.string(), ec.message()));
    return;
  }
  folderMade_ = true;
  load();
}

PreferenceStore::~PreferenceStore() {
  if (pending_) write();
}

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory(Log& log) {
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(MemoryOnly{}, log));
}

void PreferenceStore::load() {
  Values read;
  if (std::string problem = readFile(read); !problem.empty()) return setAside(problem, "started with empty preferences");
  values_ = std::move(read);
  onDisk_ = values_;
}

// Reads the file into `out` (nothing when there is none); returns why it is not a store, or "".
std::string PreferenceStore::readFile(Values& out) {
  std::error_code ec;
  if (fs::symlink_status(file_, ec).type() == fs::file_type::not_found) return "";  // a new player
  FileText read = readWholeFile(file_, kLargestFile);
  if (!read.error.empty()) return read.error;
  Decoded decoded;
  try {
    decoded = decode(read.text);
  } catch (const std::exception& e) {  // nothing the JSON library says about the file may stop the game
    decoded.problems = {e.what()};
  }
  if (!decoded.problems.empty()) return joined(decoded.problems);
  out = std::move(decoded.values);
  return "";
}

// What the file should hold now: what another writer left there, with this store's changes settled
// into it by each key's rule. Returns why the file cannot be written, or "".
std::string PreferenceStore::mergeWithFile(Values& merged) {
  Values theirs;
  if (std::string problem = readFile(theirs); !problem.empty()) {
    setAside(problem, "wrote the game's own values");
    if (unreadableInPlace_) return "the unreadable file there cannot be moved aside";
    theirs.clear();
  }
  merged = theirs;
  for (const auto& [key, ours] : values_) {
    auto there = theirs.find(key);
    const MergeRule rule = PreferenceKey::ruleOf(key);
    // A key this store did not change keeps the other writer's value (a record still the greater).
    if (there == theirs.end() || changed_.count(key) || rule == MergeRule::GreaterWins)
      merged.insert_or_assign(key, settle(rule, there == theirs.end() ? nullptr : &there->second, ours));
  }
  return "";
}

void PreferenceStore::setAside(const std::string& reason, const char* then) {
  SetAside moved = moveAside(file_);
  if (moved.error.empty()) {
    log_.error(fmt::format("Preferences: {} cannot be read as a store ({}); moved it to {} and {}",
                           file_.string(), reason, moved.target.string(), then));
    return;
  }
  // Writing now would destroy the only copy of the player's records: hold writes until it moves.
  unreadableInPlace_ = true;
  log_.error(fmt::format("Preferences: {} cannot be read as a store ({}) and cannot be moved aside: {}; started with "
                         "empty preferences and will not write over it",
                         file_.string(), reason, moved.error));
}

// A folder that could not be made at start (its name taken by a file for a while, say) is made when
// a write comes, so the records reach the disk once it can hold them. One that was there and vanished
// is not made again: it may be a drive that went away, and records written in its place would be
// hidden when it comes back.
std::string PreferenceStore::makeDataFolder() {
  if (folderMade_) return "";
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) return fmt::format("cannot create the data folder {} ({})", dir_.string(), ec.message());
  folderMade_ = true;
  return "";
}

std::string PreferenceStore::retrySetAside() {
  SetAside moved = moveAside(file_);
  if (!moved.error.empty()) return fmt::format("the unreadable file there still cannot be moved aside: {}", moved.error);
  unreadableInPlace_ = false;
  log_.info(fmt::format("Preferences: moved the unreadable {} to {}", file_.string(), moved.target.string()));
  return {};
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) { set(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) {
  // JSON has no way to write these, and a record of them would come back as something else.
  if (!std::isfinite(value)) {
    log_.error(fmt::format("Preferences: refused to keep {} for \"{}\": only finite numbers can be stored", value, key));
    return;
  }
  set(key, value);
}

void PreferenceStore::set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    if (!isValidUtf8(key)) {
      log_.error("Preferences: refused a key that is not valid UTF-8 text");
      return;
    }
    values_.emplace(std::string(key), value);
  } else if (sameValue(it->second, value)) {
    return;
  } else {
    it->second = value;
  }
  changed_.emplace(key);
  if (!pending_) {
    pending_ = true;
    sinceChange_ = 0;
    waitFor_ = kWriteDelaySeconds;
  }
}

void PreferenceStore::takeFromElsewhere(std::string_view key, Value value) {
  if (const float* f = std::get_if<float>(&value); (f && !std::isfinite(*f)) || !isValidUtf8(key)) return;
  auto it = values_.find(key);
  if (it == values_.end()) it = values_.emplace(std::string(key), value).first;
  const bool oursWaits = changed_.count(key) > 0;
  it->second = settle(PreferenceKey::ruleOf(key), &value, oursWaits ? it->second : value);
  if (!oursWaits) onDisk_.insert_or_assign(std::string(key), it->second);
}

void PreferenceStore::writeAllAgain() {
  for (const auto& entry : values_) changed_.insert(entry.first);
  onDisk_.clear();
  if (values_.empty() || pending_) return;
  pending_ = true;
  sinceChange_ = 0;
  waitFor_ = kWriteDelaySeconds;
}

void PreferenceStore::Save() {
  // While the device keeps failing, saves wait for the next retry instead of trying every time.
  const bool backingOff = retryDelay_ > 0 && sinceChange_ < waitFor_;
  if (pending_ && !backingOff) write();
}

void PreferenceStore::tick(double realSeconds) {
  if (!pending_ || !(realSeconds > 0)) return;  // also ignores NaN from a broken clock
  sinceChange_ += realSeconds;
  if (sinceChange_ >= waitFor_) write();
}

bool PreferenceStore::write() {
  if (memoryOnly_) {
    pending_ = false;
    changed_.clear();
    return true;
  }
  std::string error;
  Values merged;
  try {
    if (sameValues(values_, onDisk_)) {  // changed and changed back: the file already says this
      pending_ = false;
      changed_.clear();
      return true;
    }
    if (file_.empty()) error = "the game has no data folder";
    else if (unreadableInPlace_) error = retrySetAside();
    else error = makeDataFolder();
    if (error.empty()) {
      FolderLock lock(dir_);
      error = mergeWithFile(merged);
      if (error.empty()) error = writeFileAtomically(file_, encode(merged));
    }
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!error.empty()) {
    // Said once: the retries stay quiet until a write works again.
    if (retryDelay_ == 0)
      log_.error(fmt::format("Preferences: cannot write {}: {}; the changes are kept and will be written later",
                             file_.empty() ? std::string(kFileName) : file_.string(), error));
    // Back off so a lasting fault (a full disk) costs a line now and then, not one per frame.
    retryDelay_ = std::min(retryDelay_ == 0 ? 1.0 : retryDelay_ * 2, kLongestRetryDelay);
    sinceChange_ = 0;
    waitFor_ = retryDelay_;
    return false;
  }
  if (retryDelay_ > 0) log_.info(fmt::format("Preferences: wrote {} after earlier failures", file_.string()));
  retryDelay_ = 0;
  std::vector<Written> written;
  for (const auto& key : changed_)
    if (auto it = merged.find(key); it != merged.end()) written.push_back({key, it->second, PreferenceKey::ruleOf(key)});
  values_ = std::move(merged);
  onDisk_ = values_;
  changed_.clear();
  pending_ = false;
  if (afterWrite_) afterWrite_(written);
  return true;
}

}  // namespace platform
