/*
 * Lists, reads and writes the player's levels as JSON files in one folder, and keeps beside them
 * small marks telling whether a saved text was found finishable. A write passes the name check,
 * then a check that a file already there still reads as a level, and only then replaces it. A mark
 * carries a fingerprint of the text it was made for, so it stops counting once the level's text
 * differs. With an empty folder path the listing is empty, reads and writes return an error text,
 * and marks are neither written nor read.
 */
#include "editor/LevelFiles.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "editor/LevelDocument.h"
#include "platform/AtomicFile.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonText.h"

namespace editor {

namespace fs = std::filesystem;

constexpr std::size_t kLongestMark = 4096;

std::vector<std::string> LevelFiles::names() const {
  std::vector<std::string> names;
  if (!available()) return names;
  std::error_code ec;
  // A missing folder sets `ec` and gives the end iterator, so the list is simply empty until a
  // first write has made the folder.
  for (const auto& e : fs::directory_iterator(folder_, ec)) {
    std::error_code unreadable;
    const std::string stem = e.path().stem().string();
    // The error-code form answers false for an entry that cannot be queried, so it is skipped.
    // Names that write() would refuse are left out too.
    if (e.path().extension() == ".json" && e.is_regular_file(unreadable) && platform::isSafeContentName(stem)) names.push_back(stem);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool LevelFiles::exists(const std::string& name) const {
  std::error_code ec;
  // The link itself is looked at, not its target, so a link that leads nowhere still counts as a
  // name in use.
  return available() && fs::exists(fs::symlink_status(fileFor(name), ec));
}

LevelFiles::Text LevelFiles::read(const std::string& name) const {
  if (!available()) return {"", "this run keeps no levels (it has no data folder)"};
  const platform::FileText file = platform::readWholeFile(fileFor(name));
  return {file.text, file.error};
}

std::optional<std::string> LevelFiles::badName(const std::string& name, const std::function<bool(const std::string&)>& taken) {
  if (!platform::isSafeContentName(name))
    return fmt::format("\"{}\" cannot name a level: use up to 100 letters, digits, spaces, '-', '_' and '.', not starting with '.' or a space",
                       name);
  // An empty `taken` skips this test; write() passes one and so checks the characters alone.
  if (taken && taken(name)) return fmt::format("\"{}\" is the name of one of the game's own scenes: choose another", name);
  return std::nullopt;
}

std::string LevelFiles::write(const std::string& name, const std::string& text, bool mayReplace) const {
  if (!available()) return "This run keeps no levels: it has no data folder (start the game with --data-dir to choose one)";
  if (auto bad = badName(name, {})) return *bad;
  const fs::path file = fileFor(name);
  if (exists(name)) {
    if (!mayReplace) return fmt::format("There is a level named \"{}\" already ({}): it is left as it is", name, file.string());
    // What is there may have changed since it was opened: it is replaced only while it is a level this
    // editor reads, never when it could not be read.
    const Text old = read(name);
    std::string why;
    if (!old.error.empty() || !LevelDocument::fromText(old.text, why))
      return fmt::format("{} is there but could not be read as a level ({}): it is left as it is; save under another name",
                         file.string(), old.error.empty() ? why : old.error);
  }
  std::error_code ec;
  // `ec` is not looked at: a folder that could not be made is left for the write below to report.
  fs::create_directories(folder_, ec);
  const std::string error = platform::writeFileAtomically(file, text);
  if (!error.empty()) return fmt::format("{} could not be written: {}", file.string(), error);
  if (afterWrite_) afterWrite_(file);
  return "";
}

namespace {

// A level's text in a few characters, the same on every machine and every build (FNV-1a).
std::string fingerprintOf(const std::string& text) {
  std::uint64_t h = 14695981039346656037ull;
  // Going through unsigned char keeps bytes above 127 from being sign-extended, which would give
  // other results where char is signed. The multiplication wraps modulo 2^64 by design.
  for (const unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return fmt::format("{:016x}", h);
}

}  // namespace

void LevelFiles::mark(const std::string& name, const std::string& text, bool finishable) const {
  if (!available() || platform::isSafeContentName(name) == false) return;
  const nlohmann::json mark = {{"format", 1}, {"level", fingerprintOf(text)}, {"finishable", finishable}};
  // A mark that cannot be written leaves the list without it; the level itself is saved.
  const fs::path file = folder_ / (name + ".proof");
  if (platform::writeFileAtomically(file, mark.dump() + "\n").empty() && afterWrite_) afterWrite_(file);
}

bool LevelFiles::markedUnfinishable(const std::string& name) const {
  if (!available()) return false;
  const platform::FileText markText = platform::readWholeFile(folder_ / (name + ".proof"), kLongestMark);
  const Text level = read(name);
  if (!markText.error.empty() || !level.error.empty()) return false;
  const platform::ParsedJson mark = platform::parseJsonText(markText.text);
  // is_object() has to come first, since value() throws on anything else. A missing `level` can
  // never equal sixteen hex digits, and a missing `finishable` reads as true, so an incomplete
  // mark marks nothing.
  return mark.value && mark.value->is_object() && mark.value->value("level", "") == fingerprintOf(level.text) &&
         mark.value->value("finishable", true) == false;
}

std::string LevelFiles::freeName() const {
  // With "My Level 1" and "My Level 3" saved this gives "My Level 2". Without a folder exists() is
  // false at once, and the answer is "My Level 1".
  for (int n = 1;; ++n) {
    std::string name = fmt::format("My Level {}", n);
    if (!exists(name)) return name;
  }
}

}  // namespace editor
