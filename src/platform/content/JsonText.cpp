/*
 * Reads a file into memory under a size limit and turns text into JSON, with faults returned as
 * messages. Parsing takes two passes: a scan that refuses deep nesting before any value is built,
 * then the library's parser, whose events go through CheckingBuilder on their way to the library's
 * own builder. That class tracks where in the document it is, so that repeated keys can be
 * reported by path. The remaining functions make those paths, test numbers for the float range and
 * turn library exceptions into content failures.
 */
#include "platform/content/JsonText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <set>
#include <system_error>

#include <fmt/format.h>

#include "platform/content/ContentError.h"

namespace platform {

using nlohmann::json;

namespace {

std::string reasonFor(int err) { return std::generic_category().message(err); }

// Closes the descriptor on every way out.
struct Descriptor {
  // Owned by this object alone: a copy would close the same descriptor a second time.
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// The library's words for the fault, without its code ("[json.exception.parse_error.101] ") and the
// position it repeats ("parse error at line 1, column 2: ").
std::string libraryReason(const std::string& what) {
  std::string reason = what;
  if (reason.starts_with("[json.exception.")) {
    const auto end = reason.find("] ");
    if (end != std::string::npos) reason.erase(0, end + 2);
  }
  if (reason.starts_with("parse error")) {
    // The search starts at "column " when the text has one, to land on the colon after the
    // position. A text without ": " is kept whole.
    const auto column = reason.find("column ");
    const auto colon = reason.find(": ", column == std::string::npos ? 0 : column);
    if (colon != std::string::npos) reason.erase(0, colon + 2);
  }
  return reason;
}

// Offset of the first opening bracket past kMaxJsonDepth, outside strings; npos when there is none.
// A plain scan: it needs no stack, whatever the file holds.
std::size_t tooDeepAt(const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Steps over the escaped character, so that \" does not end the string and expose brackets
      // inside it to the count.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      // With a limit of 100, the hundredth open bracket still passes and the next one returns its
      // offset.
      if (++depth > kMaxJsonDepth) return i;
    } else if (c == ']' || c == '}') {
      // Surplus closing brackets can take this below zero, which does no harm: the parser rejects
      // the text at the first of them.
      --depth;
    }
  }
  return std::string::npos;
}

// Builds the document through the library's own builder (with a filter, the one that asks it of every
// value) while it notes the fields given twice (each object's keys are kept only while it is open, so
// this stays linear) and where a fault lies.
template <class Builder>
class CheckingBuilder {
 public:
  CheckingBuilder(Builder builder, bool findDuplicates, ParsedJson& result)
      : builder_(std::move(builder)), findDuplicates_(findDuplicates), result_(result) {}

  // In the handlers of plain values `value` counts the item and returns true, so the answer is the
  // builder's own; false from it stops the parse.
  bool null() { return value() && builder_.null(); }
  bool boolean(bool v) { return value() && builder_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return value() && builder_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return value() && builder_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& s) { return value() && builder_.number_float(v, s); }
  bool string(json::string_t& v) { return value() && builder_.string(v); }
  bool binary(json::binary_t& v) { return value() && builder_.binary(v); }
  bool start_object(std::size_t n) {
    open(false);
    return builder_.start_object(n);
  }
  bool key(json::string_t& k) {
    if (findDuplicates_) {
      Frame& top = frames_.back();
      // Remembered even when the key is not repeated: `pathOfTop` needs it to name whatever is
      // nested under this key.
      top.key = k;
      // The insertion fails for a key already seen in this object. A key given three times is
      // therefore noted twice.
      if (!top.keys.insert(k).second) result_.duplicates.emplace_back(pathOfTop(), k);
    }
    return builder_.key(k);
  }
  bool end_object() {
    close();
    return builder_.end_object();
  }
  bool start_array(std::size_t n) {
    open(true);
    return builder_.start_array(n);
  }
  bool end_array() {
    close();
    return builder_.end_array();
  }
  // Keeps position and reason for `parseJsonText`, which words the message. Returning false ends
  // the parse without an exception. Numbers too large for a double arrive here as well as syntax
  // errors.
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
    position_ = position;
    reason_ = libraryReason(e.what());
    return false;
  }

  std::size_t position() const { return position_; }
  const std::string& reason() const { return reason_; }

 private:
  // One open list or object. `key` is the latest key of an object, `index` the number of finished
  // items of a list, which is also the position of the item being read.
  struct Frame {
    bool array = false;
    std::string key;
    std::size_t index = 0;
    std::set<std::string> keys;
  };

  bool value() {
    countItem();
    return true;
  }
  void open(bool array) {
    // The same flag guards `key`, so the stack is never asked for its top while it is left unused.
    if (!findDuplicates_) return;
    frames_.emplace_back();
    frames_.back().array = array;
  }
  void close() {
    if (!findDuplicates_) return;
    frames_.pop_back();
    // The container counts as an item of its parent only once it is closed. Until then the
    // parent's index points at it: inside the second object of list `a` the index is 1 and the
    // path reads `a[1]`.
    countItem();
  }
  void countItem() {
    if (findDuplicates_ && !frames_.empty() && frames_.back().array) ++frames_.back().index;
  }
  std::string pathOfTop() const {
    std::string path;
    // Stops short of the top frame, because the path is that of the open object itself and not of
    // something in it. For the outermost object it is empty.
    for (std::size_t i = 0; i + 1 < frames_.size(); ++i)
      path = frames_[i].array ? jsonItemPath(path, frames_[i].index) : jsonChildPath(path, frames_[i].key);
    return path;
  }

  Builder builder_;
  bool findDuplicates_;
  ParsedJson& result_;
  std::vector<Frame> frames_;
  std::size_t position_ = 0;
  std::string reason_;
};

bool isPlainName(const std::string& key) {
  // The cast matters: the character functions are undefined for negative values, which bytes of
  // UTF-8 text can be where char is signed.
  if (key.empty() || !(std::isalpha(static_cast<unsigned char>(key[0])) || key[0] == '_')) return false;
  for (char c : key)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

}  // namespace

FileText readWholeFile(const std::filesystem::path& file, std::size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer that never comes.
  Descriptor in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (in.fd < 0) return {{}, fmt::format("it cannot be opened ({})", reasonFor(errno))};
  struct stat info {};
  // Asks about the open descriptor, not the path, so the tests below hold for the very file that
  // is read. The message is built before the descriptor is closed, so closing cannot change
  // `errno` first.
  if (::fstat(in.fd, &info) != 0) return {{}, fmt::format("it cannot be examined ({})", reasonFor(errno))};
  if (S_ISDIR(info.st_mode)) return {{}, "it is a folder, not a file"};
  if (!S_ISREG(info.st_mode)) return {{}, "it is not a regular file"};
  // Tested before the memory is reserved, so an oversized file costs no allocation.
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    return {{}, fmt::format("it is {} bytes long, more than the {} bytes a file may have", info.st_size, maxBytes)};

  FileText result;
  result.text.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(in.fd, buffer, sizeof buffer);
    if (got < 0) {
      // A signal interrupted the call before anything was read; trying again loses no data.
      if (errno == EINTR) continue;
      return {{}, fmt::format("it cannot be read ({})", reasonFor(errno))};
    }
    if (got == 0) break;
    result.text.append(buffer, static_cast<std::size_t>(got));
    // The file may grow after its size was taken, so the limit is applied again to what was really
    // read.
    if (result.text.size() > maxBytes) return {{}, fmt::format("it grew past the {} bytes a file may have", maxBytes)};
  }
  return result;
}

ParsedJson parseJsonText(const std::string& text, bool findDuplicates, const nlohmann::json::parser_callback_t& filter) {
  ParsedJson result;
  // `at` counts from zero and the parser's positions from one, hence the `at + 1` in the message.
  if (const std::size_t at = tooDeepAt(text); at != std::string::npos) {
    result.error = fmt::format("lists and objects nest more than {} deep, the most a file may have (at {})", kMaxJsonDepth,
                               lineAndColumn(text, at + 1));
    result.tooDeep = true;
    return result;
  }
  json out;
  // Generic because the two builders are of different types. Both write into `out` by reference,
  // so it must be declared before them and is taken only after the parse has succeeded.
  const auto parse = [&](auto builder) {
    CheckingBuilder checking(std::move(builder), findDuplicates, result);
    bool ok = false;
    try {
      ok = json::sax_parse(text, &checking);
    } catch (const std::exception& e) {  // the builder's own faults (out of memory): still a message, not a crash
      result.error = fmt::format("it cannot be read as JSON: {}", libraryReason(e.what()));
      return false;
    }
    if (!ok) result.error = fmt::format("at {}: {}", lineAndColumn(text, checking.position()), checking.reason());
    return ok;
  };
  // The last argument, false, tells the library's builder not to throw parse errors, so they come
  // back as a false result.
  const bool ok = filter ? parse(nlohmann::detail::json_sax_dom_callback_parser<json>(out, filter, false))
                         : parse(nlohmann::detail::json_sax_dom_parser<json>(out, false));
  // `value` stays empty on failure, though `duplicates` may already hold keys found before the
  // fault.
  if (!ok) return result;
  result.value = std::move(out);
  return result;
}

void throwAsProblemOf(const std::filesystem::path& file, const json::exception& error) {
  ContentProblem problem;
  problem.file = file.string();
  problem.note = "a value cannot be read: " + libraryReason(error.what());
  throw ContentFailure({problem});
}

std::optional<float> jsonFloat(const json& value) {
  if (!value.is_number()) return std::nullopt;
  const double d = value.get<double>();
  // From here on a double rounds to infinity, not to the largest float (3.4028235e38 still fits).
  constexpr double kBeyondFloats = 0x1.ffffffp+127;
  // The limit lies halfway between the largest float and 2^128, and a tie rounds up to infinity,
  // hence `>=`. So 3.4028235e38 passes and 1e39 does not.
  if (!std::isfinite(d) || std::fabs(d) >= kBeyondFloats) return std::nullopt;
  return static_cast<float>(d);
}

std::string jsonChildPath(const std::string& parent, const std::string& key) {
  if (isPlainName(key)) return parent.empty() ? key : fmt::format("{}.{}", parent, key);
  // Dumping the key as JSON adds the quotes and escapes. The `replace` handler puts a substitute
  // character for invalid UTF-8, where the default would throw while a problem is being reported.
  return fmt::format("{}[{}]", parent, json(key).dump(-1, ' ', false, json::error_handler_t::replace));
}

std::string jsonItemPath(const std::string& parent, std::size_t index) { return fmt::format("{}[{}]", parent, index); }

}  // namespace platform
