#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// One problem found in a content file (scene, template, skeleton, sound recipe, input file).
// The message names the file, the object, the component and the field where they apply,
// then what was expected and what was found, so a level builder can fix it without the code.
struct ContentProblem {
  std::string file;       // path as given to the loader, e.g. "content/scenes/Level-1.json"
  std::string object;     // object path inside the file, e.g. "Player/GroundCheck"; may be empty
  std::string component;  // component type; may be empty
  std::string field;      // field name; may be empty
  std::string expected;   // what the file should have had; may be empty
  std::string found;      // what it had instead; may be empty
  std::string note;       // free text when expected/found do not fit (e.g. a JSON syntax error)
  std::string objectKind = "object";  // how the place is named; empty: `object` is shown as it is
  std::size_t omitted = 0;  // set on the last entry of a full list: how many more problems were not kept

  std::string message() const;
};

// One file keeps at most this many problems; past that only their number is kept, and a list shows
// the first ones and then "... and N more problems".
inline constexpr std::size_t kMaxProblemsKept = 100;

// Adds `problem` to `problems`, or only counts it once the list holds kMaxProblemsKept.
void addProblem(std::vector<ContentProblem>& problems, ContentProblem problem);
// Adds each of `more` with addProblem (the problems of a file that this one uses).
void addProblems(std::vector<ContentProblem>& problems, const std::vector<ContentProblem>& more);
// How many problems the list stands for, counting those only counted.
std::size_t problemCount(const std::vector<ContentProblem>& problems);
// The messages of each file's first kMaxProblemsKept problems (control characters written out), each
// file's followed by "... and N more problems" when it had more.
std::vector<std::string> problemMessages(const std::vector<ContentProblem>& problems);

// Thrown to abandon loading a file after its problems have been recorded.
class ContentFailure : public std::runtime_error {
 public:
  explicit ContentFailure(std::vector<ContentProblem> problems);
  const std::vector<ContentProblem>& problems() const { return problems_; }

 private:
  std::vector<ContentProblem> problems_;
};

// Describes a JSON value briefly for "found ..." texts: `the string "fast"`, `the number 3`, `an object`.
std::string describeJson(const nlohmann::json& value);

// Turns a byte offset of a JSON parse error into "line L, column C" of `text`.
std::string lineAndColumn(const std::string& text, std::size_t byteOffset);

}  // namespace platform
