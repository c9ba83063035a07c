#include "platform/content/ContentError.h"

#include <map>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace platform {

namespace {
std::string morePlural(std::size_t n) { return fmt::format("\u2026 and {} more problem{}", n, n == 1 ? "" : "s"); }
}  // namespace

namespace {
// What a file gives (names, values, a reader's words about them) is shown up to these many bytes: a
// name of a million letters is reported as quickly and as briefly as any other.
constexpr std::size_t kMostShownPart = 200;
constexpr std::size_t kMostShownNote = 400;
}  // namespace

std::string ContentProblem::message() const {
  if (omitted > 0) return file.empty() ? morePlural(omitted) : file + ": " + morePlural(omitted);
  const auto part = [](const std::string& text) { return shownText(text, kMostShownPart); };
  std::string where = shownText(file, kMostShownNote);
  if (!object.empty()) where += objectKind.empty() ? ": " + part(object) : fmt::format(": {} \"{}\"", objectKind, part(object));
  if (!component.empty()) where += fmt::format(", component {}", part(component));
  if (!field.empty()) where += fmt::format(", field \"{}\"", part(field));
  std::string what;
  if (!expected.empty()) what = "expected " + shownText(expected, kMostShownNote);
  if (!found.empty()) what += (what.empty() ? "found " : ", found ") + shownText(found, kMostShownNote);
  if (!note.empty()) {
    const std::string said = shownText(note, kMostShownNote);
    what = what.empty() ? said : said + " (" + what + ")";
  }
  return what.empty() ? where : where + ": " + what;
}

void addProblem(std::vector<ContentProblem>& problems, ContentProblem problem) {
  if (problems.size() < kMaxProblemsKept) {
    problems.push_back(std::move(problem));
    return;
  }
  // The first problem past the cap opens a counting entry that keeps only its file name; later
  // ones raise the count. Adding 103 problems to an empty list leaves 101 entries, the last with
  // omitted 3.
  if (problems.back().omitted == 0) {
    ContentProblem more;
    more.file = std::move(problem.file);
    problems.push_back(std::move(more));
  }
  ++problems.back().omitted;
}

void addProblems(std::vector<ContentProblem>& problems, const std::vector<ContentProblem>& more) {
  for (const auto& p : more) {
    if (p.omitted == 0) addProblem(problems, p);
    else if (problems.empty() || problems.back().omitted == 0) problems.push_back(p);
    else problems.back().omitted += p.omitted;
  }
}

std::size_t problemCount(const std::vector<ContentProblem>& problems) {
  std::size_t n = 0;
  for (const auto& p : problems) n += p.omitted > 0 ? p.omitted : 1;
  return n;
}

std::vector<std::string> problemMessages(const std::vector<ContentProblem>& problems) {
  // Each file shows its own first problems, so a checked folder with one badly broken file still shows
  // what is wrong with the others; what a file had past that is counted on the line after its own.
  std::vector<std::string> out;
  std::map<std::string, std::size_t> shown;
  std::size_t more = 0;
  const auto sayMore = [&] {
    if (more > 0) out.push_back(morePlural(more));
    more = 0;
  };
  for (const auto& p : problems) {
    if (p.omitted > 0) {
      more += p.omitted;
      continue;
    }
    std::size_t& ofFile = shown[p.file];
    if (ofFile == kMaxProblemsKept) {
      ++more;
      continue;
    }
    sayMore();
    ++ofFile;
    // Names and keys come from the file: a control character in one must not reach a terminal as it is.
    out.push_back(printableText(p.message()));
  }
  sayMore();
  return out;
}

static std::string joinMessages(const std::vector<ContentProblem>& problems) {
  std::string out;
  for (const auto& line : problemMessages(problems)) {
    if (!out.empty()) out += '\n';
    out += line;
  }
  return out;
}

// The base is initialised first, so the text is built before the list is moved away.
ContentFailure::ContentFailure(std::vector<ContentProblem> problems)
    : std::runtime_error(joinMessages(problems)), problems_(std::move(problems)) {}

std::string describeJson(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string:
      return "the text " + quotedText(value.get_ref<const std::string&>(), 40);
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float: return "the number " + value.dump();
    case nlohmann::json::value_t::array: {
      const std::string items = fmt::format("a list of {} item{}", value.size(), value.size() == 1 ? "" : "s");
      // A short list of plain values is shown as well: which of its numbers is wrong is then plain to see.
      // Nothing longer is written out, so that describing a value costs nothing however large or deep it is.
      constexpr std::size_t kMostShownItems = 8;
      if (value.size() > kMostShownItems) return items;
      for (const auto& item : value)
        if (item.is_structured() || (item.is_string() && item.get_ref<const std::string&>().size() > 40)) return items;
      const std::string shown = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      return shown.size() <= 40 ? fmt::format("{} ({})", items, printableText(shown)) : items;
    }
    case nlohmann::json::value_t::object:
      return fmt::format("an object of {} key{}", value.size(), value.size() == 1 ? "" : "s");
    default: return "a value of unknown kind";
  }
}

std::string lineAndColumn(const std::string& text, std::size_t byteOffset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < text.size() && i + 1 < byteOffset; ++i) {
    if (text[i] == '\n') { ++line; column = 1; } else { ++column; }
  }
  return fmt::format("line {}, column {}", line, column);
}

}  // namespace platform
