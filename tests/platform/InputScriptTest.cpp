// Input files are read item by item into small events (bench/ContentBench.cpp's BM_LongRecording measures
// what a long recording costs), and reading them so reports the same problems.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/content/ContentError.h"
#include "platform/headless/InputScript.h"
#include "support/TempDir.h"

using platform::InputScript;
using testing::HasSubstr;
using testing_support::TempDir;

namespace {

// Gives the failure's text, or an empty string when the file loads, which then fails the caller's
// search for a message. An exception of another type is not caught here, so it fails the test.
std::string problemsOf(const std::filesystem::path& file) {
  try {
    InputScript::load(file);
  } catch (const platform::ContentFailure& failure) {
    return failure.what();
  }
  return "";
}

TEST(InputScriptTest, ALongRecordingIsReadWhole) {
  // Checked at compile time: at 64 bytes or less an event, the 100000 below take at most 6.4 MB.
  static_assert(sizeof(InputScript::Event) <= 64);
  constexpr int kEvents = 100000;
  std::string text = R"({"scene": "Level-1", "events": [)";
  for (int i = 0; i < kEvents; ++i) {
    // Odd i writes a touch and even i a button, so events()[0] is a button and events()[1] a
    // touch. Frames are i + 1, which makes the last one equal to kEvents.
    text += i % 2 ? R"({"frame": )" + std::to_string(i + 1) + R"(, "touch": 3, "phase": "began", "x": 10.5, "y": 20})"
                  : R"({"frame": )" + std::to_string(i + 1) + R"(, "button": "Jump", "state": "down"})";
    // The last item closes the list and the object, since JSON allows no comma after it.
    text += i + 1 < kEvents ? ",\n" : "]}\n";
  }
  TempDir dir;
  const auto file = dir.write("long.json", text);
  const InputScript script = InputScript::load(file);
  ASSERT_EQ(script.events().size(), static_cast<std::size_t>(kEvents));
  EXPECT_EQ(script.events()[0].button, "Jump");
  EXPECT_EQ(script.events()[1].kind, InputScript::Event::Kind::Touch);
  EXPECT_EQ(script.events()[1].position.x, 10.5f);
  EXPECT_EQ(script.header().scene, "Level-1");
  EXPECT_EQ(script.events().back().frame, kEvents);
}

TEST(InputScriptTest, ReadingItemByItemReportsWhatAWholeReadingWould) {
  TempDir dir;
  struct Case {
    const char* text;
    const char* said;
  };
  // One text stands here three times with a different message sought each time: a single load must
  // report the items 7, [1] and the key "Nope" together. Items are counted from one, so 7 is event
  // 2.
  const Case cases[] = {
      // A broken file is broken JSON, whatever its first events were.
      {R"([{"frame": 0, "key": "R", "state": "down"}, {"frame": 2,)", "broken JSON"},
      {R"([{"frame": 1, "key": "R", "state": "down"}, 7, [1], {"frame": 2, "key": "Nope", "state": "up"}])", "event 2"},
      {R"([{"frame": 1, "key": "R", "state": "down"}, 7, [1], {"frame": 2, "key": "Nope", "state": "up"}])", "event 3"},
      {R"([{"frame": 1, "key": "R", "state": "down"}, 7, [1], {"frame": 2, "key": "Nope", "state": "up"}])", "event 4 (frame 2)"},
      // Only the recording's own "events" are events; a second one is a key given twice.
      {R"({"events": [], "scene": {"events": [{"frame": 1}]}})", "\"scene\""},
      {R"({"events": [{"frame": 1, "key": "R", "state": "down"}], "events": []})", "more than once"},
      {R"({"events": {"frame": 1, "key": "R", "state": "down"}})", "the list of input events"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string said = problemsOf(dir.write("input.json", c.text));
    EXPECT_THAT(said, HasSubstr(c.said));
    // The failure for a file cut off midway must not also speak of its first event.
    if (std::string(c.said) == "broken JSON") EXPECT_THAT(said, testing::Not(HasSubstr("event 1")));
  }
  // The same events inside an object with no "scene", where the cases above mostly use a bare
  // list.
  const InputScript nested = InputScript::load(dir.write("input.json", R"({"events": [{"frame": 2, "key": "R", "state": "down"}]})"));
  ASSERT_EQ(nested.events().size(), 1u);
  EXPECT_EQ(nested.events()[0].frame, 2);
}

}  // namespace
