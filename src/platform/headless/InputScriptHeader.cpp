/*
 * Turns the settings of a recorded input file into a Header, checking each key, type and range on
 * the way. One HeaderReader serves one call and works on the caller's JSON and problem list by
 * reference. A bad setting adds a problem and reading goes on, so one pass reports them all. The
 * events are only located, not read: the caller gets a pointer into its own JSON, good for as long
 * as that JSON lives.
 */
#include "platform/headless/InputScriptHeader.h"

#include <algorithm>
#include <array>
#include <limits>

namespace platform {

namespace {

using nlohmann::json;

// The same bounds as the command line's --frames and --window-size.
constexpr long long kMostFrames = 100000000;
constexpr long long kSmallestWindowSide = 16, kLargestWindowSide = 16384;

class HeaderReader {
 public:
  HeaderReader(const json& j, const std::string& file, std::vector<ContentProblem>& problems)
      : j_(j), file_(file), problems_(problems) {}

  // A null result means only that there is no events list. Bad settings still give a non-null one,
  // so the caller must look at the problems too. A refused setting leaves its field in `out` as it
  // was.
  const json* read(InputScript::Header& out) {
    static constexpr std::array<const char*, 10> known = {"scene", "seed",     "frames", "window", "dev",
                                                          "p2e",   "practice", "assist", "ghost",  "events"};
    for (const auto& item : j_.items()) {
      const std::string& key = item.key();  // a name, not a structured binding: clang 14 cannot capture those
      if (std::find_if(known.begin(), known.end(), [&](const char* k) { return key == k; }) == known.end())
        fail(key,
             "one of \"scene\", \"seed\", \"frames\", \"window\", \"dev\", \"p2e\", \"practice\", \"assist\", \"ghost\" or "
             "\"events\"",
             "an unknown key");
    }
    if (j_.contains("scene")) {
      if (j_["scene"].is_string() && !j_["scene"].get<std::string>().empty()) out.scene = j_["scene"].get<std::string>();
      else fail("scene", "the name of the scene the run started in, such as \"Level-1\"", describeJson(j_["scene"]));
    }
    if (j_.contains("seed")) {
      // The parser stores a whole number without a minus sign as unsigned, so 7 passes while -1
      // and 7.0 are refused.
      if (j_["seed"].is_number_unsigned()) out.seed = j_["seed"].get<std::uint64_t>();
      else fail("seed", "a whole number from 0", describeJson(j_["seed"]));
    }
    if (j_.contains("frames")) {
      if (inRange(j_["frames"], 1, kMostFrames)) out.frames = j_["frames"].get<int>();
      else fail("frames", "a number of frames from 1", describeJson(j_["frames"]));
    }
    if (j_.contains("window")) readWindow(out);
    readFlag("dev", out.dev);
    readFlag("p2e", out.p2e);
    readFlag("practice", out.practice);
    if (j_.contains("assist")) {
      if (inRange(j_["assist"], 1, 100)) out.assist = j_["assist"].get<int>();
      else fail("assist", "the game's speed in per cent, a whole number from 1 to 100", describeJson(j_["assist"]));
    }
    if (j_.contains("ghost")) {
      if (j_["ghost"].is_object()) out.ghost = j_["ghost"];
      else fail("ghost", "an object (the run's runner, drawn step by step)", describeJson(j_["ghost"]));
    }
    if (!j_.contains("events") || !j_["events"].is_array()) {
      fail("events", "the list of input events", j_.contains("events") ? describeJson(j_["events"]) : "nothing");
      return nullptr;
    }
    return &j_["events"];  // its events are read even when the settings are bad, to report everything at once
  }

 private:
  // Floats are refused even when whole, such as 30.0. An unsigned value too big for long long
  // turns negative in get(), 18446744073709551615 into -1 for example, and so fails the low bound,
  // which is 1 or 16 here.
  static bool inRange(const json& v, long long low, long long high) {
    return v.is_number_integer() && v.get<long long>() >= low && v.get<long long>() <= high;
  }

  void readWindow(InputScript::Header& out) {
    const json& w = j_["window"];
    // Both sides must pass or neither is taken: [1280, 720] is stored, [1280] and [8, 720] are
    // refused.
    if (w.is_array() && w.size() == 2 && inRange(w[0], kSmallestWindowSide, kLargestWindowSide) &&
        inRange(w[1], kSmallestWindowSide, kLargestWindowSide))
      out.window = Vec2{w[0].get<float>(), w[1].get<float>()};
    else
      fail("window", "[width, height] in pixels, each from 16 to 16384", describeJson(w));
  }

  // A missing key keeps the default; 0, 1 or "true" in quotes is a problem, not a flag.
  void readFlag(const char* key, bool& out) {
    if (!j_.contains(key)) return;
    if (j_[key].is_boolean()) out = j_[key].get<bool>();
    else fail(key, "true or false", describeJson(j_[key]));
  }

  void fail(const std::string& field, std::string expected, std::string found) {
    ContentProblem p;
    p.file = file_;
    p.objectKind.clear();
    p.field = field;
    p.expected = std::move(expected);
    p.found = std::move(found);
    problems_.push_back(std::move(p));
  }

  const json& j_;
  const std::string& file_;
  std::vector<ContentProblem>& problems_;
};

}  // namespace

const json* readInputScriptHeader(const json& file, const std::string& fileName, InputScript::Header& out,
                                  std::vector<ContentProblem>& problems) {
  return HeaderReader(file, fileName, problems).read(out);
}

}  // namespace platform
