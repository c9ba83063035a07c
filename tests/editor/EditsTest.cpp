// The editor's level document: what each command makes of it, what it refuses, and undo.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Registry.h"
#include "editor/Edits.h"
#include "support/TempDir.h"
#include "editor/History.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"

using namespace editor;

namespace editor {
// GoogleTest finds this by argument-dependent lookup, so it must be in the namespace of Point. In
// the unnamed namespace below it would not be found, and a failed comparison would not show the
// coordinates this way.
void PrintTo(const Point& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }
}  // namespace editor

using testing_support::readFile;

namespace {

// Throws on an unknown label, so a misspelt one fails the test at once. The reference returned
// points into the list palette() gives, which has to outlive this call.
const PaletteItem& item(const std::string& label) {
  for (const PaletteItem& i : palette())
    if (i.label == label) return i;
  throw std::logic_error("no palette item " + label);
}

// Every test starts from the new-level scene with an empty history. Edits only proposes: it reads
// the document and returns either an edit or a refusal, and the document changes when perform()
// hands the edit to the history.
class EditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app::registerAllComponents(registry);
    content = std::make_unique<platform::ContentLibrary>(LEAPWAY_CONTENT_DIR, registry);
    std::string why;
    auto blank = LevelDocument::fromText(readFile(std::string(LEAPWAY_CONTENT_DIR) + "/scenes/Editor-New-Level.json"), why);
    ASSERT_TRUE(blank) << why;
    doc = std::move(*blank);
  }

  // The problems the content checker finds in the document as a scene.
  std::vector<std::string> contentProblems() {
    // Puts the current text in the library as a scene and loads it, so the document is judged by
    // the loader itself. Tests call this repeatedly under the same scene name, each time with the
    // text of that moment.
    content->setSceneText("Edited", doc.text(), "Edited.json");
    try {
      content->scene("Edited");
      return {};
    } catch (const platform::ContentFailure& failure) {
      return platform::problemMessages(failure.problems());
    }
  }

  // The assertion leaves only this helper, so after a refusal the test carries on with the
  // document unchanged. A proposal should be performed on the document state it was made from,
  // which is why calls are mostly nested as perform(edits.place(doc, ...)).
  void perform(const Proposal& p) {
    ASSERT_TRUE(p.edit) << p.refusal;
    history.perform(doc, *p.edit);
  }

  // Gives the first entry with the name, or 0 when there is none. A wrong name is not reported
  // here and shows only in what the caller does with the 0.
  std::uint64_t idOf(const std::string& name) const {
    for (const Entry& e : doc.entries())
      if (e.object.value("name", "") == name) return e.id;
    return 0;
  }

  platform::ComponentRegistry registry;
  std::unique_ptr<platform::ContentLibrary> content;
  LevelDocument doc;
  History history;
  // Tells Edits how many objects a template makes, which it needs for the object limit of a scene.
  // The function reads content when it is called, not when it is built, so it works although
  // content is filled later, in SetUp.
  Edits edits{[this](const std::string& t) { return content->templ(t)->objectCount; }};
};

TEST_F(EditsTest, TheTextOfALevelReadsBackToTheSameText) {
  const std::string text = doc.text();
  std::string why;
  auto again = LevelDocument::fromText(text, why);
  ASSERT_TRUE(again) << why;
  EXPECT_EQ(again->text(), text);
  // The game's own levels too: every object is kept as the file has it.
  auto level = LevelDocument::fromText(readFile(std::string(LEAPWAY_CONTENT_DIR) + "/scenes/Level-10.json"), why);
  ASSERT_TRUE(level) << why;
  EXPECT_EQ(level->count(PieceKind::Rocket), 1u);
  EXPECT_EQ(level->count(PieceKind::Start), 1u);
  EXPECT_GT(level->count(PieceKind::Coins), 10u);
  // contentProblems() looks at doc, so the game level has to take its place before it can be
  // checked.
  doc = *level;
  EXPECT_EQ(contentProblems(), std::vector<std::string>());
}

TEST_F(EditsTest, EveryPieceOfThePalettePlacedInEveryWorldGivesALevelThatLoads) {
  // The start and end the new level has already: take them away first so they can be placed.
  perform(edits.remove(doc, {idOf(kStartName), idOf(kEndName)}));
  double x = 0;
  // x grows before each placing, so the pieces stand at 6, 12, 18 and so on, far enough apart that
  // no spawn lands on another.
  for (const PaletteItem& i : palette()) perform(edits.place(doc, i, {x += 6, i.kind == PieceKind::Enemy ? 1.0 : 0.0}));
  for (const WorldLook& look : worlds()) {
    if (look.world != doc.world()) perform(edits.setWorld(doc, look.world));
    EXPECT_EQ(contentProblems(), std::vector<std::string>()) << look.label;
  }
  // A separate check from contentProblems(): this one covers the editor's own rules, such as
  // having a start and an end, not whether the text loads.
  EXPECT_EQ(levelProblems(doc), std::vector<std::string>());
}

TEST_F(EditsTest, PiecesSnapToTheMarkerGridAndAPondKeepsItsEdgesOnIt) {
  perform(edits.place(doc, item("Coin"), {50.5, 2.4}));
  EXPECT_EQ(positionOf(doc.entry(idOf("Coin 1"))->object), (Point{50, 2})) << "a tie goes to the even number";
  perform(edits.place(doc, item("Pond"), {60.2, -0.3}));
  // The pond is centred at 60 with its left edge at 58, so it starts 4 wide. At width 3 the centre
  // moves to 58 + 1.5 = 59.5, off the grid, so that the edges at 58 and 61 stay on it.
  perform(edits.resizePond(doc, idOf("Pond 1"), 3));
  const Json& pond = doc.entry(idOf("Pond 1"))->object;
  EXPECT_EQ(pondWidth(pond), 3);
  EXPECT_EQ(positionOf(pond), (Point{59.5, 0})) << "the left edge stays at 58";
  EXPECT_EQ(compactJson(pond), R"({"name": "Pond 1", "template": "Pond", "position": [59.5, 0], "scale": [3, 1]})");
  EXPECT_NE(edits.resizePond(doc, idOf("Pond 1"), 0.5).refusal.find("A pond is 1 to 64 units wide"), std::string::npos);
}

TEST_F(EditsTest, TheStartTakesTheRunnerAlongAndTheEndItsFlag) {
  perform(edits.move(doc, {idOf(kStartName)}, {2, 1}));
  EXPECT_EQ(positionOf(doc.entry(idOf(kRunnerName))->object), (Point{2, 1}));
  // The last argument of move is an offset, not a target: the flag goes from x 30 to 34.
  perform(edits.move(doc, {idOf(kEndName)}, {4, 0}));
  EXPECT_EQ(positionOf(doc.entry(idOf(kFlagName))->object), (Point{34, 0}));
  perform(edits.remove(doc, {idOf(kEndName)}));
  EXPECT_EQ(doc.count(PieceKind::Flag), 0u);
  EXPECT_EQ(levelProblems(doc).size(), 1u);
  EXPECT_NE(levelProblems(doc)[0].find("no end"), std::string::npos);
}

TEST_F(EditsTest, TheRocketMakesAClosingLevelAndTakingItAwayMakesAnOrdinaryOne) {
  const std::string before = doc.text();
  perform(edits.place(doc, item("Rocket"), {36, 0}));
  EXPECT_NE(doc.text().find(R"("completeOnPassEnd": false, "stopRunningPoint": "Rocket Launch")"), std::string::npos);
  EXPECT_EQ(contentProblems(), std::vector<std::string>());
  // Taken away with remove, not undo, so removal itself has to put back the level settings that
  // placing the rocket changed, down to the same text.
  perform(edits.remove(doc, {idOf(kRocketName)}));
  EXPECT_EQ(doc.text(), before);
}

TEST_F(EditsTest, WhatCannotBeDoneIsRefusedWithASentenceAndChangesNothing) {
  perform(edits.place(doc, item("Walker"), {20, 1}));
  // All these proposals are made here, against the document with its one walker at (20, 1). The
  // flyer asked for at (20.4, 1.3) snaps to that same point, and the coin at y -6 is under the
  // limit of -5.
  const struct {
    const char* what;
    Proposal proposal;
    const char* says;
  } cases[] = {
      {"a second start", edits.place(doc, item("Start"), {10, 0}), "has its start sign already"},
      {"a second end", edits.place(doc, item("End"), {10, 0}), "has its end already"},
      {"below the death height", edits.place(doc, item("Coin"), {10, -6}), "falls to its death"},
      {"past the level's right", edits.place(doc, item("Coin"), {2500, 1}), "outside the level"},
      {"a spawn on a spawn", edits.place(doc, item("Flyer"), {20.4, 1.3}), "would stand on one another"},
      {"pasting nothing", edits.paste(doc, {}, {10, 0}), "Nothing is copied"},
  };
  const std::string before = doc.text();
  for (const auto& c : cases) {
    EXPECT_FALSE(c.proposal.edit) << c.what;
    EXPECT_NE(c.proposal.refusal.find(c.says), std::string::npos) << c.what << ": " << c.proposal.refusal;
  }
  perform(edits.place(doc, item("Flyer"), {25, 1}));
  const Proposal onto = edits.move(doc, {idOf("Flyer 1")}, {-5, 0});
  EXPECT_FALSE(onto.edit);
  EXPECT_NE(onto.refusal.find("Walker 1 and Flyer 1"), std::string::npos) << onto.refusal;
  // Both shift by 3, to x 23 and 28, so the walker has left x 20 and the five units between them
  // remain. Only the proposal is looked at; nothing is performed.
  EXPECT_TRUE(edits.move(doc, {idOf("Walker 1"), idOf("Flyer 1")}, {3, 0}).edit) << "moved together they keep apart";
}

TEST_F(EditsTest, ALevelPastTheObjectLimitOfAScene) {
  // A made-up counter in which a coin counts as 60000 objects. One coin fits under 100000 and a
  // second brings the total past 120000, so the limit is reached without a huge level.
  Edits huge([](const std::string& t) { return t == "Coin" ? std::size_t{60000} : std::size_t{1}; });
  perform(huge.place(doc, item("Coin"), {10, 1}));
  const Proposal second = huge.place(doc, item("Coin"), {11, 1});
  EXPECT_FALSE(second.edit);
  EXPECT_NE(second.refusal.find("more than the 100000 a scene may make"), std::string::npos) << second.refusal;
}

TEST_F(EditsTest, CopiesArePastedWithNamesOfTheirOwnButNeverASecondStart) {
  perform(edits.place(doc, item("Coin row"), {10, 1}));
  perform(edits.place(doc, item("Ground 8"), {50, 0}));
  const Clipboard clip = edits.copy(doc, {idOf("Coins 1"), idOf("Ground 3"), idOf(kStartName)});
  // Three pieces were asked for and two copied: the start is left out at the copy, not at the
  // paste.
  ASSERT_EQ(clip.objects.size(), 2u);
  perform(edits.paste(doc, clip, {100, 2}));
  perform(edits.paste(doc, clip, {200, 2}));
  // The copy's origin is the lowest left grid point of what it holds: (10, 0).
  EXPECT_EQ(positionOf(doc.entry(idOf("Coins 2"))->object), (Point{100, 3}));
  // The ground was copied from (50, 0), 40 to the right of the origin, so a paste at (100, 2) puts
  // it at (140, 2). The coins were one unit above the origin and come out at y 3.
  EXPECT_EQ(positionOf(doc.entry(idOf("Ground 4"))->object), (Point{140, 2}));
  EXPECT_EQ(positionOf(doc.entry(idOf("Coins 3"))->object), (Point{200, 3}));
  EXPECT_EQ(doc.count(PieceKind::Start), 1u);
  EXPECT_EQ(contentProblems(), std::vector<std::string>());
}

TEST_F(EditsTest, FiftyEditsUndoneGiveTheFileBackByteForByte) {
  const std::string start = doc.text();
  // Five edits a round for ten rounds make the fifty that undoable() must report. The pastes start
  // at x 300 and step by 50, clear of the pieces placed between 40 and 131.
  for (int i = 0; i < 10; ++i) {
    perform(edits.place(doc, item(i % 2 ? "Ground 8" : "Coin arc"), {40.0 + 10 * i, 0}));
    perform(edits.place(doc, item("Walker"), {41.0 + 10 * i, 1}));
    perform(edits.move(doc, {doc.entries()[doc.entries().size() - 2].id}, {0, 1}));
    perform(edits.paste(doc, edits.copy(doc, {idOf("Coins 1"), idOf("Ground 2")}), {300.0 + 50 * i, 3}));
    // Round 5 changes the world instead of removing a piece, so undo and redo are tried on that
    // kind of edit too.
    perform(i == 5 ? edits.setWorld(doc, World::Forest) : edits.remove(doc, {doc.entries()[doc.entries().size() - 2].id}));
  }
  const std::string edited = doc.text();
  ASSERT_EQ(history.undoable(), 50u);
  // undo returns false once nothing is left, which ends the loop. No edit is made between this
  // loop and the next, so redo can bring back all fifty.
  while (history.undo(doc)) {
  }
  EXPECT_EQ(doc.text(), start);
  while (history.redo(doc)) {
  }
  EXPECT_EQ(doc.text(), edited);
}

TEST_F(EditsTest, AFileWithPiecesItCannotHaveIsReadAndItsProblemsSaid) {
  std::string why;
  // Breaking the level rules does not stop a file from being read: fromText succeeds and
  // levelProblems reports. The order is checked too: missing start, missing end, the coin too low,
  // then the two walkers half a unit apart.
  auto broken = LevelDocument::fromText(R"({"format": 1, "objects": [
    {"name": "Walker 1", "template": "EnemySpawn", "position": [10, 1], "override": {"EnemySpawn": {"forcedEnemyOptions": ["Enemy-Walker"]}}},
    {"name": "Walker 2", "template": "EnemySpawn", "position": [10.5, 1], "override": {"EnemySpawn": {"forcedEnemyOptions": ["Enemy-Walker"]}}},
    {"name": "Coin 1", "template": "Coin", "position": [10, -9]}]})", why);
  ASSERT_TRUE(broken) << why;
  const auto problems = levelProblems(*broken);
  ASSERT_EQ(problems.size(), 4u);
  EXPECT_NE(problems[0].find("no start sign"), std::string::npos);
  EXPECT_NE(problems[1].find("no end"), std::string::npos);
  EXPECT_NE(problems[2].find("Coin 1 at x 10, y -9 is below y -5"), std::string::npos) << problems[2];
  EXPECT_NE(problems[3].find("Walker 1 and Walker 2 stand on one another"), std::string::npos) << problems[3];

  // Here reading itself must fail, since there is no list of objects to work with. In the last
  // text the list is there, but 1e999 is too large for a double and the parser rejects it.
  for (const char* text : {"", "[1, 2]", "{\"format\": 1}", "{\"objects\": {}}", "{\"objects\": [1e999]}"})
    EXPECT_FALSE(LevelDocument::fromText(text, why)) << text;
}

}  // namespace
