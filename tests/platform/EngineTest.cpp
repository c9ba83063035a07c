// The engine's object model: lifecycle order, deferred destruction, handles, template copies,
// scene switches, routines and events.
#include <gtest/gtest.h>

#include <utility>

#include "platform/Event.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Shared by the recorders of a test, in the order of the calls. It outlives a test's world, so
// SetUp empties it, and tests empty it between phases to compare one phase at a time.
std::vector<std::string> calls;

// Writes down the hooks the engine calls on it as "name:hook", so objects in a scene need distinct
// names to be told apart. Its fields let a scene make it act during its update.
class Recorder : public Component {
 public:
  Handle<GameObject> peer;
  TemplateRef copyOf;
  bool destroySelfOnUpdate = false;
  Handle<GameObject> switchOnInUpdate;

  // These strings are the keys that scenes and templates write in their JSON, so renaming one here
  // breaks the tests that use it.
  static void declare(ComponentDecl<Recorder>& d) {
    d.field("peer", &Recorder::peer);
    d.field("switchOnInUpdate", &Recorder::switchOnInUpdate);
    d.field("copyOf", &Recorder::copyOf);
    d.field("destroySelfOnUpdate", &Recorder::destroySelfOnUpdate);
  }

 protected:
  void note(const char* hook) { calls.push_back(gameObject().name() + ":" + hook); }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void fixedUpdate() override { note("fixed"); }
  void update() override {
    note("update");
    // The update is noted first, and destroy just condemns the object until later, so the next
    // line still works on a live component.
    if (destroySelfOnUpdate) engine().destroy(gameObject());
    if (switchOnInUpdate) switchOnInUpdate->setActive(true);
  }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};

void registerTypes(ComponentRegistry& r) { r.add<Recorder>("Recorder"); }

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { calls.clear(); }
  TestWorld world{registerTypes};
};

TEST_F(EngineTest, LifecycleCallsComeInADocumentedOrder) {
  world.scene("S", R"({"format": 1, "objects": [
    {"name": "A", "components": [{"type": "Recorder"}], "children": [
      {"name": "B", "components": [{"type": "Recorder"}]}]},
    {"name": "C", "active": false, "components": [{"type": "Recorder"}]}]})");
  world.load("S");
  // An object is woken and enabled before the next one is touched, parent before child; there is
  // no separate pass of awakes. C starts inactive and gets no call.
  EXPECT_EQ(calls, (std::vector<std::string>{"A:awake", "A:enable", "B:awake", "B:enable"}));

  calls.clear();
  world.frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"A:start", "B:start", "A:fixed", "B:fixed", "A:update", "B:update",
                                             "A:late", "B:late"}));

  calls.clear();
  // B is not switched off itself, but its parent is, and that disables its components too.
  world.engine->findByName("A")->setActive(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"A:disable", "B:disable"}));

  calls.clear();
  GameObject* c = nullptr;
  for (auto& o : world.engine->objects())
    if (o->name() == "C") c = o.get();
  c->setActive(true);  // first activation: creation call, then activation; its first frame comes next frame
  world.frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"C:awake", "C:enable", "C:start", "C:fixed", "C:update", "C:late"}));
}

// B stands before A in the scene, so when A's update switches it on, its turn has passed and it
// waits for the next frame. D stands after C and is updated in the same step. In the second frame
// B is updated first: it got its old place back, not one at the end. E stays off and must not
// appear.
TEST_F(EngineTest, AComponentSwitchedOnInAStepIsCalledInItOnlyWhenItComesLaterAndKeepsItsPlace) {
  world.scene("S", R"({"format": 1, "objects": [
    {"name": "B", "components": [{"type": "Recorder"}]},
    {"name": "A", "components": [{"type": "Recorder", "switchOnInUpdate": "B"}]},
    {"name": "C", "components": [{"type": "Recorder", "switchOnInUpdate": "D"}]},
    {"name": "D", "components": [{"type": "Recorder"}]},
    {"name": "E", "components": [{"type": "Recorder"}]}]})");
  world.load("S");
  world.frames(1);
  for (const char* name : {"B", "D", "E"}) world.engine->findByName(name)->setActive(false);
  const auto updates = [] {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.ends_with(":update") || c.ends_with(":enable")) out.push_back(c);
    return out;
  };
  calls.clear();
  world.frames(1);
  EXPECT_EQ(updates(), (std::vector<std::string>{"A:update", "B:enable", "C:update", "D:enable", "D:update"}));
  calls.clear();
  world.frames(1);
  EXPECT_EQ(updates(), (std::vector<std::string>{"B:update", "A:update", "C:update", "D:update"}));
}

TEST_F(EngineTest, DestructionWaitsForTheEndOfTheStepAndHandlesThenReadAbsent) {
  world.scene("S", R"({"format": 1, "objects": [
    {"name": "A", "components": [{"type": "Recorder", "destroySelfOnUpdate": true}],
     "children": [{"name": "Child", "components": [{"type": "Recorder"}]}]},
    {"name": "B", "components": [{"type": "Recorder", "peer": "A"}]}]})");
  world.load("S");
  auto a = world.find("A")->handle();
  auto child = world.find("Child")->handle();
  // Twelve calls come before the ones compared: awake and enable for three recorders make 6, start
  // and fixed for three make another 6. A and Child have no late call, as A was condemned before
  // that step.
  world.frames(1);
  // A condemned itself in its update; its child got no update after that, B still ran, and the
  // destruction calls came after the late step.
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 12, calls.end()),
            (std::vector<std::string>{"A:update", "B:update", "B:late", "A:disable", "Child:disable", "A:destroy",
                                      "Child:destroy"}));
  EXPECT_FALSE(a);
  EXPECT_FALSE(child);
  auto* b = world.find("B")->getComponent<Recorder>();
  EXPECT_FALSE(b->peer);
  // A handle to something gone reads as empty yet still knows that it was set, which tells it
  // apart from a field never filled in.
  EXPECT_TRUE(b->peer.wasSet());
}

TEST_F(EngineTest, TemplateCopiesPointIntoThemselves) {
  // The peer "Eye" names a child inside the template and has to be resolved anew for each copy.
  // Were it to point at another copy's Eye, the comparison with findChild below would fail.
  world.templ("Pair", R"({"format": 1, "object": {"name": "Pair", "components": [{"type": "Recorder", "peer": "Eye"}],
    "children": [{"name": "Eye"}]}})");
  world.scene("S", R"({"format": 1, "objects": [
    {"name": "Spawner", "components": [{"type": "Recorder", "copyOf": "Pair"}]},
    {"name": "Placed", "template": "Pair", "position": [5, 0]}]})");
  world.load("S");
  auto* spawner = world.find("Spawner")->getComponent<Recorder>();
  GameObject* one = world.engine->spawn(spawner->copyOf, Vec3{1, 2, 0});
  // The position is in world space even with a parent: one stands at (1, 2), so a local reading
  // would put this copy at (4, 6) instead of (3, 4).
  GameObject* two = world.engine->spawn(spawner->copyOf, Vec3{3, 4, 0}, one);
  auto* placed = world.find("Placed");

  for (GameObject* copy : {one, two, placed}) {
    auto* r = copy->getComponent<Recorder>();
    ASSERT_TRUE(r->peer);
    EXPECT_EQ(r->peer.get(), copy->findChild("Eye")) << copy->path();
  }
  EXPECT_EQ(two->parent(), one);
  EXPECT_EQ(two->position(), (Vec3{3, 4, 0}));
  EXPECT_EQ(placed->position(), (Vec3{5, 0, 0}));
}

TEST_F(EngineTest, SceneSwitchHappensAfterTheStepAndKeepsPersistentObjects) {
  world.scene("First", R"({"format": 1, "objects": [{"name": "Old", "components": [{"type": "Recorder"}]},
                                                     {"name": "Kept"}]})");
  world.scene("Second", R"({"format": 1, "objects": [{"name": "New", "components": [{"type": "Recorder"}]}]})");
  world.load("First");
  world.frames(1);
  auto old = world.find("Old")->handle();
  world.engine->dontDestroyOnLoad(*world.find("Kept"));
  calls.clear();
  // This just asks for the switch. The current scene keeps its name and objects until the coming
  // frame has run; then Old is disabled and destroyed before New wakes, and New has had no frame
  // yet.
  world.engine->loadScene("Second");
  EXPECT_EQ(world.engine->sceneName(), "First");
  EXPECT_TRUE(old);
  world.frames(1);
  EXPECT_EQ(world.engine->sceneName(), "Second");
  EXPECT_FALSE(old);
  EXPECT_NE(world.find("Kept"), nullptr);
  // The old scene still ran the frame in which the load was asked for.
  EXPECT_EQ(calls, (std::vector<std::string>{"Old:fixed", "Old:update", "Old:late", "Old:disable", "Old:destroy",
                                             "New:awake", "New:enable"}));
}

TEST_F(EngineTest, AMissingSceneAtRunTimeIsLoggedOnceAndTheSceneGoesOn_ABrokenOneStopsTheRun) {
  world.scene("First", R"({"format": 1, "objects": []})");
  world.scene("Broken", R"({"format": 1, "objects": [{"name": "X", "components": [{"type": "NoSuchType"}]}]})");
  world.load("First");
  EXPECT_FALSE(world.engine->loadScene("Nowhere"));
  world.frames(2);
  EXPECT_FALSE(world.engine->failed());
  EXPECT_EQ(world.engine->sceneName(), "First");
  ASSERT_EQ(world.engine->log().lines().size(), 1u);
  EXPECT_EQ(world.engine->log().lines()[0].level, LogLevel::Error);
  EXPECT_NE(world.engine->log().lines()[0].text.find("\"Nowhere\""), std::string::npos);

  // This scene exists, so the request is accepted, and the unknown type comes to light when the
  // scene is built during the next frame. The run then fails and the scene name stays the old one.
  EXPECT_TRUE(world.engine->loadScene("Broken"));
  world.frames(1);
  ASSERT_TRUE(world.engine->failed());
  EXPECT_NE(world.engine->failure().front().message().find("NoSuchType"), std::string::npos);
  EXPECT_EQ(world.engine->sceneName(), "First");
}

class Waiter : public Component {
 public:
  static void declare(ComponentDecl<Waiter>&) {}
  int resumed = 0;
  // The count goes up after the wait, so resumed tells whether the routine got past it.
  Routine waitThenCount(double seconds) {
    co_await WaitForSeconds{seconds};
    ++resumed;
  }
};

TEST(EngineRoutines, WaitsCountScaledTimeAndStandStillAtTimeScaleZero) {
  TestWorld world([](ComponentRegistry& r) { r.add<Waiter>("Waiter"); });
  auto& object = world.engine->createObject("W");
  auto& waiter = object.addComponent<Waiter>();
  // At 60 frames a second 1.2 s is 72 frames, so after 71 the wait has one to go. The 500 frames
  // at scale 0 add nothing, and the next running frame completes it. Adding up rounded frame times
  // could land just short of 1.2 and miss that frame.
  waiter.startRoutine(waiter.waitThenCount(1.2));
  world.frames(71);
  EXPECT_EQ(waiter.resumed, 0);
  world.engine->clock().setTimeScale(0);
  world.frames(500);
  EXPECT_EQ(waiter.resumed, 0);
  world.engine->clock().setTimeScale(1);
  world.frames(1);  // the 72nd frame of running time: exactly 1.2 s
  EXPECT_EQ(waiter.resumed, 1);
}

TEST(EngineRoutines, RoutineOfADestroyedComponentNeverResumes) {
  TestWorld world([](ComponentRegistry& r) { r.add<Waiter>("Waiter"); });
  auto& object = world.engine->createObject("W");
  auto& waiter = object.addComponent<Waiter>();
  waiter.startRoutine(waiter.waitThenCount(0.1));
  world.engine->destroy(object);
  // Thirty frames are 0.5 s, well past the wait of 0.1 s. The waiter is gone by then and can't be
  // asked, so the scheduler is: it must have dropped the routine.
  world.frames(30);
  EXPECT_EQ(world.engine->scheduler().runningCount(), 0u);
}

// Spends one frame for each pass of the loop, then hands 42 to whoever awaits it. With 3 passes
// the asker still holds 0 after two frames.
Task<int> answerAfterFrames(int frames) {
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  co_return 42;
}

class Asker : public Component {
 public:
  static void declare(ComponentDecl<Asker>&) {}
  int answer = 0;
  Routine ask() { answer = co_await answerAfterFrames(3); }
};

TEST(EngineRoutines, AsynchronousOperationsResumeOncePerFrame) {
  TestWorld world([](ComponentRegistry& r) { r.add<Asker>("Asker"); });
  auto& asker = world.engine->createObject("A").addComponent<Asker>();
  asker.startRoutine(asker.ask());
  world.frames(2);
  EXPECT_EQ(asker.answer, 0);
  world.engine->clock().setTimeScale(0);  // polling does not depend on the game clock
  world.frames(1);
  EXPECT_EQ(asker.answer, 42);
}

TEST(EngineEvents, ListenersOfDestroyedComponentsAreSkipped) {
  TestWorld world([](ComponentRegistry& r) { r.add<Waiter>("Waiter"); });
  Event event;
  std::vector<int> heard;
  auto& first = world.engine->createObject("First").addComponent<Waiter>();
  auto& second = world.engine->createObject("Second").addComponent<Waiter>();
  event.addListener(first.lifeToken(), [&] { heard.push_back(1); });
  event.addListener(second.lifeToken(), [&] { heard.push_back(2); });
  world.engine->destroy(first.gameObject());
  // Destruction is deferred, so a frame has to pass before the event fires. From then on the
  // reference first points at a component that is gone and must not be used.
  world.frames(1);
  event.invoke();
  EXPECT_EQ(heard, (std::vector<int>{2}));
}

// Each shot of a level listens for the retry and goes: the list does not keep what is gone for ever,
// and what it keeps is called in its order, also when a listener adds more while it fires.
TEST(EngineEvents, ListenersOfGoneOwnersMakeRoomWithoutChangingTheOrder) {
  Event event;
  std::vector<int> heard;
  const auto kept = std::make_shared<LifeToken>();
  const auto addGone = [&] {
    const auto gone = std::make_shared<LifeToken>();
    event.addListener(gone, [&] { heard.push_back(-1); });
    // Marking the token dead plays the part of the owner's destruction. Should such a listener be
    // called all the same, a -1 turns up in heard.
    gone->alive = false;
  };
  event.addListener(kept, [&] {
    heard.push_back(1);
    for (int i = 0; i < 40; ++i) addGone();  // while it fires: the places of those after it hold
    event.addListener(kept, [&] { heard.push_back(4); });
  });
  for (int i = 0; i < 100; ++i) addGone();
  event.addListener(kept, [&] { heard.push_back(2); });
  event.addListener([&] { heard.push_back(3); });
  // By now 103 listeners were added, three of them with a living owner or none. A count under 64
  // means that dead ones were dropped while adding, before the event ever fired.
  EXPECT_LT(event.listenerCount(), 64u);
  event.invoke();
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 3}));
  heard.clear();
  // The first listener adds another 4 in this round too, but that one would be heard from a third
  // invoke on, so a single 4 appears here.
  event.invoke();
  EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 4})) << "one added while it fired is called the next time";
}

// Game code that a system calls (a trigger's component, say) may make an extension of its own, which
// joins the list of systems while it is being gone through.
template <int N>
struct MadeLate : EngineSystem {
  int steps = 0;
  void physicsStepEnd() override { ++steps; }
};
// The fold asks for one extension per N, and N serves just to make the types differ. A type is
// made when first asked for and the same one is returned later, so repeating this in the next step
// makes no new systems.
template <int... N>
void makeLate(Engine& e, std::integer_sequence<int, N...>) {
  (e.extension<MadeLate<N>>(), ...);
}
struct Maker : EngineSystem {
  explicit Maker(Engine& e) : engine(e) {}
  Engine& engine;
  // Sixteen join at once while the systems are being gone through, enough to make a list kept in
  // one block grow and move, which would break a loop that holds references into it.
  void physicsStepEnd() override { makeLate(engine, std::make_integer_sequence<int, 16>{}); }
};

TEST_F(EngineTest, ASystemMadeWhileTheSystemsAreCalledJoinsThem) {
  world.scene("S", R"({"format": 1, "objects": []})");
  world.load("S");
  world.engine->extension<Maker>();
  // The systems are made in the first frame's step and still called in it, so two frames give 2;
  // joining one step late would give 1.
  world.frames(2);
  EXPECT_EQ(world.engine->extension<MadeLate<0>>().steps, 2) << "called in the step it was made in, after the rest";
  EXPECT_EQ(world.engine->extension<MadeLate<15>>().steps, 2);
}

// A template the scene names is made once for its memory: none of its code runs, nothing of it is left
// in the engine, and what is made afterwards gets the numbers it would have had. A template named by
// the copy's own fields is learnt too.
TEST_F(EngineTest, CopiesMadeReadyForTheirMemoryLeaveTheEngineAsItWas) {
  world.templ("Shot", R"({"format": 1, "object": {"name": "Shot", "components": [{"type": "Recorder"}],
    "children": [{"name": "Ball", "components": [{"type": "Recorder"}]}]}})");
  // Spawner names Gun and Gun names Shot, so Shot is reached just through Gun's own field.
  world.templ("Gun", R"({"format": 1, "object": {"name": "Gun", "components": [{"type": "Recorder", "copyOf": "Shot"}]}})");
  world.scene("S", R"({"format": 1, "objects": [
    {"name": "Spawner", "components": [{"type": "Recorder", "copyOf": "Gun"}]}]})");
  world.load("S");
  EXPECT_EQ(calls, (std::vector<std::string>{"Spawner:awake", "Spawner:enable"})) << "nothing of the copies made ready ran";
  std::vector<std::string> names;
  for (const auto& o : world.engine->objects()) names.push_back(o->name());
  EXPECT_EQ(names, std::vector<std::string>{"Spawner"});

  const GameObject& spawner = *world.find("Spawner");
  GameObject* gun = world.engine->spawn(spawner.getComponent<Recorder>()->copyOf);
  GameObject* shot = world.engine->spawn(gun->getComponent<Recorder>()->copyOf);
  // With n as the spawner's id, the gun gets n + 1, the shot n + 2 and its Ball n + 3. The
  // recorders are numbered likewise, hence the + 3 below. A number used up by the copies made
  // ready would show as a gap.
  EXPECT_EQ(gun->id(), spawner.id() + 1);
  EXPECT_EQ(shot->id(), gun->id() + 1);
  EXPECT_EQ(shot->findChild("Ball")->id(), shot->id() + 1);
  EXPECT_EQ(shot->findChild("Ball")->getComponent<Recorder>()->creationOrder(),
            spawner.getComponent<Recorder>()->creationOrder() + 3);
}

}  // namespace
