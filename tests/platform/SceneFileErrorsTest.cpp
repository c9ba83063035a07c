// Broken scene and template files: one clear message per problem, naming the file, the object,
// the field, what was expected and what was found.
#include <gtest/gtest.h>

#include "platform/content/Binding.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

// A record as it appears inside a component's list field. It is not a component itself: Mover
// holds a vector of these, and a fault in one is reported by its place in the list, such as
// entries[1].lvl for the second.
struct Entry {
  int lvl = 0;
  std::vector<std::string> options;
  static void declare(RecordDecl<Entry>& d) {
    d.field("lvl", &Entry::lvl);
    d.field("options", &Entry::options);
  }
};

// Carries one field of each kind the broken cases need: numbers, a flag, a vector, references to
// an object and to a component, a template name and a list of records. The defaults matter too,
// because a later test checks that a field left out of the file keeps its own.
class Mover : public Component {
 public:
  float speed = 1;
  int lives = 3;
  bool loop = false;
  Vec3 offset;
  Handle<GameObject> target;
  // The file gives an object's name here as it does for target, but that object must also have a
  // Mover. Naming the bare object Rock is therefore an error for leader, with a message of its
  // own.
  Handle<Mover> leader;
  TemplateRef spawns;
  std::vector<Entry> entries;
  float computed = 0;
  static void declare(ComponentDecl<Mover>& d) {
    d.field("speed", &Mover::speed);
    d.field("lives", &Mover::lives);
    d.field("loop", &Mover::loop);
    d.field("offset", &Mover::offset);
    d.field("target", &Mover::target);
    d.field("leader", &Mover::leader);
    d.field("spawns", &Mover::spawns);
    d.field("entries", &Mover::entries);
    // Declared as state rather than as a field, so a scene that gives it a value is refused with a
    // message that the component works it out itself.
    d.state("computed", &Mover::computed);
  }
};

// A component that cannot do without what it names.
class Tether : public Component {
 public:
  Handle<GameObject> anchor;
  // Filled from a JSON object naming an object and one of its actions; invoke() then calls that
  // action.
  Binding onSnap;
  int snaps = 0;
  void Snap() { ++snaps; }
  static void declare(ComponentDecl<Tether>& d) {
    // Leaving the key out and writing null are both errors for a required field, and the message
    // tells them apart: "found nothing" against "found null".
    d.field("anchor", &Tether::anchor).required();
    d.field("onSnap", &Tether::onSnap);
    // Makes the method reachable from a file under this name, which is what onSnap refers to.
    d.action("Snap", &Tether::Snap);
  }
};

// The strings are what files write as "type" and as keys under "override". They are also what a
// misspelling is matched against: "Mvoer" brings up "Mover".
void registerTypes(ComponentRegistry& r) {
  r.add<Mover>("Mover");
  r.add<Tether>("Tether");
}

// Wraps component JSON in a scene with the single object Hero. The extra text lands after Hero
// inside the objects list, so it must begin with a comma, as in , {"name": "Rock"}.
std::string sceneWith(const std::string& components, const std::string& extra = "") {
  return R"({"format": 1, "objects": [{"name": "Hero", "components": [)" + components + "]}" + extra + "]}";
}

// The scene is the whole file text, and each string in mustMention has to occur somewhere in the
// one message it produces.
struct BrokenCase {
  const char* what;
  std::string scene;
  std::vector<std::string> mustMention;
};

class SceneFileErrors : public ::testing::TestWithParam<BrokenCase> {};

// Loading must throw ContentFailure holding exactly one problem, so a single mistake that set off
// follow-up errors would fail here as well. FAIL() returns from the test when the load succeeds.
TEST_P(SceneFileErrors, GiveOneClearMessage) {
  const BrokenCase& c = GetParam();
  TestWorld world(registerTypes);
  // Present for all cases but used by the override case alone, which needs a template that exists
  // and lacks a Mover. The missing-template cases ask for Gem instead.
  world.templ("Coin", R"({"format": 1, "object": {"name": "Coin"}})");
  world.scene("Broken", c.scene);
  try {
    world.load("Broken");
    FAIL() << "loaded a broken scene: " << c.what;
  } catch (const ContentFailure& failure) {
    ASSERT_EQ(failure.problems().size(), 1u) << failure.what();
    const std::string message = failure.problems().front().message();
    EXPECT_NE(message.find("Broken.json"), std::string::npos) << message;
    for (const auto& word : c.mustMention) EXPECT_NE(message.find(word), std::string::npos) << c.what << ": " << message;
  }
}

// Each scene holds a single fault, because the test accepts one problem and no more. A new case
// must be valid in all other respects, including Tether's required anchor.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileErrors,
    ::testing::Values(
        BrokenCase{"broken JSON", R"({"format": 1, "objects": [ {"name": "Hero",, } ]})", {"broken JSON", "line 1"}},
        BrokenCase{"unknown component", sceneWith(R"({"type": "Mvoer"})"), {"Hero", "Mvoer", "did you mean \"Mover\""}},
        BrokenCase{"unknown field", sceneWith(R"({"type": "Mover", "sped": 3})"), {"Hero", "Mover", "\"sped\"", "did you mean \"speed\""}},
        BrokenCase{"wrong type", sceneWith(R"({"type": "Mover", "speed": "fast"})"),
                   {"object \"Hero\"", "component Mover", "field \"speed\"", "expected a number", "the text \"fast\""}},
        BrokenCase{"fraction for a whole number", sceneWith(R"({"type": "Mover", "lives": 2.5})"), {"lives", "whole number", "2.5"}},
        BrokenCase{"reference to nothing", sceneWith(R"({"type": "Mover", "target": "Villain"})"), {"target", "\"Villain\"", "names no object"}},
        BrokenCase{"reference to an object without the component", sceneWith(R"({"type": "Mover", "leader": "Rock"})", R"(, {"name": "Rock"})"),
                   {"leader", "has the component Mover", "\"Rock\", which has no Mover component"}},
        BrokenCase{"missing template in a field", sceneWith(R"({"type": "Mover", "spawns": "Gem"})"), {"spawns", "\"Gem\"", "names no template"}},
        BrokenCase{"missing template of a copy", R"({"format": 1, "objects": [{"name": "A", "template": "Gem"}]})", {"object \"A\"", "template", "Gem"}},
        BrokenCase{"bad record inside a list", sceneWith(R"({"type": "Mover", "entries": [{"lvl": 1}, {"lvl": "two"}]})"),
                   {"entries[1].lvl", "whole number", "the text \"two\""}},
        BrokenCase{"state set from a file", sceneWith(R"({"type": "Mover", "computed": 1})"), {"computed", "works out itself"}},
        BrokenCase{"position of the wrong shape", R"({"format": 1, "objects": [{"name": "A", "position": [1]}]})", {"position", "[x, y]"}},
        BrokenCase{"unknown object key", R"({"format": 1, "objects": [{"name": "A", "postion": [1, 2]}]})", {"postion", "did you mean \"position\""}},
        BrokenCase{"missing format", R"({"objects": []})", {"format"}},
        BrokenCase{"required field left out", sceneWith(R"({"type": "Tether"})"),
                   {"field \"anchor\"", "expected the name of an object in this file, found nothing (this field is required)"}},
        BrokenCase{"required field set to null", sceneWith(R"({"type": "Tether", "anchor": null})"),
                   {"field \"anchor\"", "expected the name of an object in this file, found null (this field is required)"}},
        BrokenCase{"override of a component the template lacks", R"({"format": 1, "objects": [{"name": "A", "template": "Coin", "override": {"Mover": {"speed": 2}}}]})",
                   {"override", "Mover", "does not have"}}));

TEST(SceneFiles, MissingSceneNamesTheFile) {
  TestWorld world(registerTypes);
  try {
    world.load("Level-99");
    FAIL();
  } catch (const ContentFailure& failure) {
    EXPECT_NE(std::string(failure.what()).find("scenes/Level-99.json"), std::string::npos) << failure.what();
  }
}

TEST(SceneFiles, NamesThatReachOutsideTheContentFolderAreRefused) {
  TestWorld world(registerTypes);
  // The file is a well-formed, empty scene, so its contents give no reason for the load to fail.
  world.dir.write("secret.json", R"({"format": 1, "objects": []})");
  EXPECT_THROW(world.load("../secret"), ContentFailure);
  world.scene("S", sceneWith(R"({"type": "Mover", "spawns": "../../secret"})"));
  EXPECT_THROW(world.load("S"), ContentFailure);
}

// The four problems are one for the template Bad, two for scene A, whose check goes on after the
// first bad field, and one for C, which is not JSON. Scene B adds none, since its only trouble is
// the template it copies.
TEST(SceneFiles, CheckingTheFolderReportsEveryProblemOfEveryFile) {
  TestWorld world(registerTypes);
  world.templ("Bad", R"({"format": 1, "object": {"name": "Bad", "components": [{"type": "Mover", "speed": true}]}})");
  world.scene("A", sceneWith(R"({"type": "Mover", "speed": "x", "lives": "y"})"));
  world.scene("B", R"({"format": 1, "objects": [{"name": "Copy", "template": "Bad"}]})");
  world.scene("C", "not json");
  const auto problems = world.content->checkAll();
  std::vector<std::string> messages;
  for (const auto& p : problems) messages.push_back(p.message());
  ASSERT_EQ(problems.size(), 4u) << ::testing::PrintToString(messages);
  // The broken template is reported once, although a scene uses it.
  EXPECT_EQ(std::count_if(messages.begin(), messages.end(), [](auto& m) { return m.find("Bad.json") != std::string::npos; }), 1);
}

TEST(SceneFiles, EachFileShowsItsOwnFirstProblems) {
  std::vector<ContentProblem> problems;
  // The counts sit around the limit of 100 problems listed per file: a.json reaches it exactly and
  // gets no closing line, b.json exceeds it by 3, and c.json shows that a full file before it
  // takes nothing from its share.
  for (const auto& [file, count] : {std::pair{"a.json", 100}, std::pair{"b.json", 103}, std::pair{"c.json", 1}}) {
    std::vector<ContentProblem> ofFile;
    ContentProblem broken;
    broken.file = file;
    broken.note = "broken";
    for (int i = 0; i < count; ++i) addProblem(ofFile, broken);
    problems.insert(problems.end(), ofFile.begin(), ofFile.end());  // as the folder's check gathers them
  }
  const auto lines = problemMessages(problems);
  // 100 lines for a.json, 100 and a closing line for b.json, and 1 for c.json make 202.
  ASSERT_EQ(lines.size(), 202u);
  EXPECT_EQ(lines[100], "b.json: broken");
  EXPECT_EQ(lines[200], "\u2026 and 3 more problems");
  EXPECT_EQ(lines[201], "c.json: broken");
  // The total includes the problems that were counted but not listed: 100 + 103 + 1.
  EXPECT_EQ(problemCount(problems), 204u);
}

TEST(SceneFiles, CommentsAreIgnoredInRecordsCallsAndOverrides) {
  TestWorld world(registerTypes);
  world.templ("Walker", R"({"format": 1, "object": {"name": "Walker", "components": [{"type": "Mover"}]}})");
  // A comment key is placed at each level: scene, object, component, list record, action call, the
  // override block and a component within it. Hero names itself as anchor, which satisfies the
  // required field.
  world.scene("S", R"({"format": 1, "comment": "a note", "objects": [
    {"name": "Hero", "comment": "the hero", "components": [
      {"type": "Mover", "comment": "moves", "entries": [{"lvl": 3, "comment": "the third"}]},
      {"type": "Tether", "anchor": "Hero", "onSnap": {"object": "Hero", "action": "Snap", "comment": "counts"}}]},
    {"name": "W", "template": "Walker",
     "override": {"comment": "faster", "Mover": {"comment": "twice", "speed": 2}}}]})");
  EXPECT_TRUE(world.content->checkAll().empty());
  world.load("S");
  EXPECT_EQ(world.find("Hero")->getComponent<Mover>()->entries.at(0).lvl, 3);
  // The default is 1 and the template sets no speed, so 2 can come only from the override.
  EXPECT_EQ(world.find("W")->getComponent<Mover>()->speed, 2.0f);
  auto* tether = world.find("Hero")->getComponent<Tether>();
  // Running the call shows that the comment beside object and action did not keep it from being
  // bound.
  tether->onSnap.invoke();
  EXPECT_EQ(tether->snaps, 1);
}

TEST(SceneFiles, LeftOutFieldsKeepTheirDefaultsAndGivenOnesAreSet) {
  TestWorld world(registerTypes);
  world.scene("S", sceneWith(R"({"type": "Mover", "speed": 2.5, "offset": [1, 2], "entries": [{"lvl": 3, "options": ["b"]}]})"));
  world.load("S");
  auto* m = world.find("Hero")->getComponent<Mover>();
  EXPECT_EQ(m->speed, 2.5f);
  EXPECT_EQ(m->lives, 3);
  // Two numbers are enough for a Vec3 field; z stays 0.
  EXPECT_EQ(m->offset, (Vec3{1, 2, 0}));
  ASSERT_EQ(m->entries.size(), 1u);
  EXPECT_EQ(m->entries[0].options, std::vector<std::string>{"b"});
}

}  // namespace
