#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Log.h"
#include "platform/PreferenceKey.h"

namespace platform {

// The player's records and settings (integers and floats by key), kept in one file on the device.
// Every write replaces the file atomically, so a crash or a power cut mid-write leaves either the
// old file or the new one, never a torn one. Nothing here throws: failures go to the log and the
// values stay in memory until a later write succeeds.
//
// Other writers may share the file (the game started twice on one data folder): a write takes the
// folder's lock, reads the file again and settles each key this store changed by its declared
// MergeRule (PreferenceKey) before it replaces the file; keys it did not change take the file's value.
// So a record is never replaced by a smaller one, and a setting is the one written last.
class PreferenceStore {
 public:
  using Value = std::variant<int, float>;
  // A key a write settled, with the value the file now holds and the key's rule (for a browser's
  // storage, which settles it once more against the other tabs).
  struct Written {
    std::string key;
    Value value;
    MergeRule rule;
  };

  // A change is written this long after it was made (measured in real time by tick()).
  static constexpr double kWriteDelaySeconds = 0.5;

  // Opens the store kept in `dataDir` (the folder is created if missing) in the file "prefs.json".
  PreferenceStore(std::filesystem::path dataDir, Log& log);
  ~PreferenceStore();  // writes pending changes (the game is quitting)
  // A store that is never written to the device (tests, and runs that must not touch records).
  static std::unique_ptr<PreferenceStore> inMemory(Log& log);

  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool HasKey(std::string_view key) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;  // default when absent or not an int
  float GetFloat(std::string_view key, float defaultValue = 0) const;  // default when absent or not a float
  // A key holds one kind at a time: setting an int replaces a float under the same key, and back.
  // A float that is not finite, or a key that is not valid UTF-8, is refused with an error line.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);

  void Save();                    // writes pending changes to the device now (after a failure: at the next retry)
  void tick(double realSeconds);  // once per frame with the frame's real length: writes soon after a change

  // Another writer's value for `key` (another tab of the page), settled with this store's by the
  // key's rule: a change of this store's own that is not yet written stays, unless it is a smaller record.
  void takeFromElsewhere(std::string_view key, Value value);
  // Writes every key again soon, as changed (a browser's storage that was cleared under the game).
  void writeAllAgain();

  const std::filesystem::path& filePath() const { return file_; }
  // The data folder the file lives in, where other files of the player's (a practice ghost) live
  // beside it; empty for a store kept in memory only.
  const std::filesystem::path& folder() const { return dir_; }
  // Tells the store another file of its folder was written (atomically, as it writes its own), which
  // it passes on to a hook as it does its own writes (a browser keeps the file in its storage).
  void fileWritten(const std::filesystem::path& file) {
    if (afterFileWrite_) afterFileWrite_(file);
  }
  void setAfterFileWrite(std::function<void(const std::filesystem::path&)> hook) { afterFileWrite_ = std::move(hook); }
  // Called after every write that reached the file with the keys it settled (a browser then sends
  // them on to its storage).
  void setAfterWrite(std::function<void(const std::vector<Written>&)> hook) { afterWrite_ = std::move(hook); }

 private:
  using Values = std::map<std::string, Value, std::less<>>;  // std::less<> finds string_views without copying

  struct MemoryOnly {};
  PreferenceStore(MemoryOnly, Log& log) : log_(log), memoryOnly_(true) {}
  void load();
  std::string readFile(Values& out);
  std::string mergeWithFile(Values& merged);
  void setAside(const std::string& reason, const char* then);
  std::string retrySetAside();
  std::string makeDataFolder();
  void set(std::string_view key, Value value);
  bool write();

  std::filesystem::path dir_;
  std::filesystem::path file_;
  Log& log_;
  Values values_;
  Values onDisk_;                 // what the file holds, to skip writes that change nothing
  std::set<std::string, std::less<>> changed_;  // keys set since the last write: settled by their rule
  bool pending_ = false;
  bool memoryOnly_ = false;
  bool folderMade_ = false;  // the data folder was there or made; one that vanished later is not made again
  bool unreadableInPlace_ = false;  // an unreadable file could not be moved aside: never write over it
  double sinceChange_ = 0;
  double waitFor_ = kWriteDelaySeconds;
  double retryDelay_ = 0;
  std::function<void(const std::vector<Written>&)> afterWrite_;
  std::function<void(const std::filesystem::path&)> afterFileWrite_;
};

}  // namespace platform
