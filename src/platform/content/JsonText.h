#pragma once
// The one way every file the game reads (scenes, templates, skeletons, sound recipes, settings, input
// files, the preference store) gets from the disk into JSON: never blocking on something that is not a
// regular file, never recursing with the file's nesting, never throwing the JSON library's errors.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// Lists and objects nest at most this deep in any file (the game's own files need 15).
inline constexpr int kMaxJsonDepth = 100;
// No file the game reads is larger than this.
inline constexpr std::size_t kMaxFileBytes = 64u << 20;

struct FileText {
  std::string text;
  std::string error;  // empty when the text was read: otherwise why not, such as "it is not a regular file"
};

// Reads a whole file. A FIFO, a device or a folder is refused without waiting on it, and so is a file
// larger than `maxBytes`.
FileText readWholeFile(const std::filesystem::path& file, std::size_t maxBytes = kMaxFileBytes);

struct ParsedJson {
  std::optional<nlohmann::json> value;  // empty when the text is not JSON the game can take
  std::string error;     // then why: "at line 3, column 7: syntax error ..." or "lists and objects nest ..."
  bool tooDeep = false;  // the text may be JSON, but it nests deeper than kMaxJsonDepth
  // With `findDuplicates`: the place (object path) and key of each field given twice in one object.
  std::vector<std::pair<std::string, std::string>> duplicates;

  // The error as a reader says it: `notJson` ("broken JSON") before a syntax error, the depth as it is.
  std::string message(std::string_view notJson) const {
    return tooDeep ? error : std::string(notJson) + " " + error;
  }
};

// Parses `text`, in time linear in its length. Nesting deeper than kMaxJsonDepth and numbers that do not
// fit a double are errors like syntax errors; nothing is thrown. A `filter` is asked of every value as it
// is read (the JSON library's parser callback: its depth, the event, the value) and drops those it
// answers false to, so that a reader can take the items of a long list one at a time.
ParsedJson parseJsonText(const std::string& text, bool findDuplicates = false,
                         const nlohmann::json::parser_callback_t& filter = nullptr);

// The value as the float it will be stored in: empty unless it is a number that a float holds without
// becoming infinite.
std::optional<float> jsonFloat(const nlohmann::json& value);

// Thrown for an error of the JSON library that escaped the checks of a file's reader: the file's
// problem, with the library's words.
[[noreturn]] void throwAsProblemOf(const std::filesystem::path& file, const nlohmann::json::exception& error);

// Runs `read`, the reading of `file`: whatever the JSON library throws becomes a ContentFailure of
// that file, so that no value in a file can stop the game with an error nobody explains.
template <class Read>
decltype(auto) readingFile(const std::filesystem::path& file, Read&& read) {
  try {
    return read();
  } catch (const nlohmann::json::exception& error) {
    throwAsProblemOf(file, error);
  }
}

// Path of `key` inside `parent`: `.key` for plain names, `["003_jump"]` for anything else.
std::string jsonChildPath(const std::string& parent, const std::string& key);
// Path of item `index` of the list at `parent`: `parent[index]`.
std::string jsonItemPath(const std::string& parent, std::size_t index);

}  // namespace platform
