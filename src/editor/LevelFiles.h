#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace editor {

// The player's own levels: ordinary scene files NAME.json in a levels folder of the data folder (in a
// browser, of the page's storage). Each is written atomically, as the preference store writes, and a
// file that is there but cannot be read as a level is never written over.
class LevelFiles {
 public:
  LevelFiles() = default;
  // `folder` empty: no levels are kept (a run without a data folder). `afterWrite` runs with each file
  // written (a browser sends it on to its storage).
  using AfterWrite = std::function<void(const std::filesystem::path& file)>;
  explicit LevelFiles(std::filesystem::path folder, AfterWrite afterWrite = {})
      : folder_(std::move(folder)), afterWrite_(std::move(afterWrite)) {}

  bool available() const { return !folder_.empty(); }
  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path fileFor(const std::string& name) const { return folder_ / (name + ".json"); }

  // The names of the saved levels, sorted.
  std::vector<std::string> names() const;
  bool exists(const std::string& name) const;

  struct Text {
    std::string text;
    std::string error;  // empty when the text was read
  };
  Text read(const std::string& name) const;

  // Writes the level. Refuses (returning why) a name no level may have and a run without a folder; a
  // file that is there already is replaced only with `mayReplace` (the level was opened from it) and
  // only while it still holds a level this editor can read. Returns "" once written.
  std::string write(const std::string& name, const std::string& text, bool mayReplace) const;

  // What the last proof of a saved level found, kept beside it (NAME.proof) for lists of levels: whether
  // the level as saved in `text` can be finished. A mark written for another text of the level counts
  // for nothing.
  void mark(const std::string& name, const std::string& text, bool finishable) const;
  bool markedUnfinishable(const std::string& name) const;

  // "My Level N", the first N with no level of that name.
  std::string freeName() const;

  // Whether a level may be called so: a name of letters, digits, spaces, '-', '_' and '.', and
  // `taken(name)` false (the game's own scenes keep their names).
  static std::optional<std::string> badName(const std::string& name, const std::function<bool(const std::string&)>& taken);

 private:
  std::filesystem::path folder_;
  AfterWrite afterWrite_;
};

}  // namespace editor
