#include "platform/Engine.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/HostPage.h"
#include "platform/PreferenceStore.h"
#include "platform/Version.h"
#include "platform/audio/Mixer.h"
#include "platform/physics/Physics2D.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/SceneBuilder.h"
#include "platform/Log.h"

namespace platform {

namespace {
Engine* g_current = nullptr;

// A component takes part in the frame once it has had its first-frame call and is active.
bool ticks(const Component& c, bool started, bool enabledCalled) {
  return started && enabledCalled && !c.gameObject().isCondemned();
}
}  // namespace

Engine::Engine(const ComponentRegistry& registry, ContentLibrary& content)
    : registry_(registry), content_(content), version_(kAppVersion) {
  previous_ = g_current;
  g_current = this;
  mixer_ = std::make_unique<audio::Mixer>();
  physics_ = std::make_unique<physics::Physics2D>(*this);
  addSystem(*physics_);
  coasters_.reserve(512);  // a long level's skeletons waiting ahead: a steady frame allocates nothing
  condemned_.reserve(64);  // a frame's spent dust and shots, which would otherwise grow it mid-level
  // A new scale counts from the component calling it: those after it in this round tick on it.
  clock_.onTimeScaleChange([this] {
    timeStepChanged();
    steadyRounds_ = 0;
  });
}

Engine::~Engine() {
  // Condemning the roots is enough, as destroyCondemned gathers their children. It must run before
  // the systems are cleared, because they are still told of each component and object that goes.
  for (auto& o : objects_)
    if (!o->parent()) destroy(*o);
  destroyCondemned();
  scheduler_.clear();
  systems_.clear();
  moveFollowers_.clear();
  extensions_.clear();
  prefs_.reset();  // writes what is pending
  life_->alive = false;
  g_current = previous_;
}

Engine& Engine::current() { return *g_current; }

Engine::MadeCurrent::MadeCurrent(Engine* engine) : before_(g_current) { g_current = engine; }
Engine::MadeCurrent::~MadeCurrent() { g_current = before_; }
Engine* Engine::currentOrNull() { return g_current; }

PreferenceStore& Engine::prefs() {
  // Without a data folder the store lives in memory only, so nothing touches the user's records.
  if (!prefs_) prefs_ = PreferenceStore::inMemory(log_);
  return *prefs_;
}

HostPage& Engine::hostPage() {
  if (!hostPage_) hostPage_ = std::make_unique<LoggingHostPage>(log_);
  return *hostPage_;
}

void Engine::setSoundDeviceOpen(bool open) {
  soundDeviceOpen_ = open;
  mixer_->setHeard(open);
}

void Engine::setHostPage(std::unique_ptr<HostPage> page) { hostPage_ = std::move(page); }

void Engine::setPreferenceStore(std::unique_ptr<PreferenceStore> store) { prefs_ = std::move(store); }

void Engine::removeSystem(EngineSystem& system) {
  std::erase(systems_, &system);
  std::erase(moveFollowers_, &system);
}

// --- Objects and components ---

GameObject& Engine::newObject(std::string name, GameObject* parent) {
  GameObject& o = objects_.push(std::make_unique<GameObject>(*this, nextObjectId_++, std::move(name)));
  ++changes_;
  if (parent) o.setParent(parent, false);
  return o;
}

GameObject& Engine::createObject(std::string name, GameObject* parent) { return newObject(std::move(name), parent); }

void Engine::attachComponent(GameObject& object, std::unique_ptr<Component> component) {
  component->object_ = &object;
  const Component& attached = *component;  // its dynamic type, read without a call inside typeid
  component->type_ = registry_.find(std::type_index(typeid(attached)));
  component->order_ = nextComponentOrder_++;
  components_.push(component.get(), component->order_);
  object.attach(std::move(component));
  if (!object.colliders_.empty()) physics_->componentAttached(object);
}

void Engine::addComponent(GameObject& object, std::unique_ptr<Component> component) {
  // The reference is taken first because the pointer is moved away. On an inactive object the
  // component stays asleep until activateTree wakes it.
  Component& c = *component;
  attachComponent(object, std::move(component));
  if (object.activeInHierarchy() && !object.isCondemned()) wake(c);
}

// Brings a component as far as its state allows. awake needs only an active object, so a disabled
// component gets it too; onEnable also needs the component enabled.
void Engine::wake(Component& c) {
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  // awake may have destroyed its own object, which then gets no onEnable.
  if (c.object_->isCondemned()) return;
  if (c.enabled_ && !c.enabledCalled_ && c.object_->activeInHierarchy()) {
    // Set before onEnable runs, so that a component switching itself off in that hook is seen as
    // on and gets its onDisable.
    c.enabledCalled_ = true;
    ++changes_;
    // A component that has not had start waits in unstarted_ for runStarts; one switched on again
    // goes straight back to its ticks below.
    if (!c.started_) {
      startsPending_ = true;
      unstarted_.insert(&c, c.order_);
    }
    c.onEnable();
    if (c.enabledCalled_) {  // onEnable may have switched it off again
      if (c.started_) startTicking(c);
      for (auto* s : systems_) s->componentSwitched(c, true);
    }
  }
}

// The steps' lists hold only the components they call: started, active and enabled.
void Engine::startTicking(Component& c) {
  // The skip flags are set by the base class hooks when first called, so a component that does not
  // override one is left out here from then on.
  if (!c.skipsFixedUpdate_ && !c.fixedUpdatesPaused_) fixedTickers_.insert(&c, c.order_);
  if (!c.skipsUpdate_ && !c.updatesPaused_) tickers_.insert(&c, c.order_);
  if (!c.skipsLateUpdate_) lateTickers_.insert(&c, c.order_);
}

void Engine::stopTicking(const Component& c) {
  for (auto* list : {&unstarted_, &fixedTickers_, &tickers_, &lateTickers_}) list->erase(&c, c.order_);
}

static void collectTree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (auto* child : root.children()) collectTree(*child, out);
}

void Engine::activateTree(GameObject& root) {
  // Objects and components are copied to scratch lists before any hook runs, since a hook may add
  // children or components and upset a walk over the live ones.
  auto tree = objectScratch_.borrow();
  collectTree(root, *tree);
  for (auto* o : *tree) {
    if (!o->activeInHierarchy() || o->isCondemned()) continue;
    auto comps = componentScratch_.borrow();
    for (auto& c : o->components()) comps->push_back(c.get());
    for (auto* c : *comps) {
      // Tested before each component, as the hook of the one before may have switched off or
      // destroyed the object.
      if (!o->activeInHierarchy() || o->isCondemned()) break;
      wake(*c);
    }
  }
}

void Engine::deactivateTree(GameObject& root) {
  auto tree = objectScratch_.borrow();
  collectTree(root, *tree);
  for (auto* o : *tree) {
    auto comps = componentScratch_.borrow();
    for (auto& c : o->components()) comps->push_back(c.get());
    for (auto* c : *comps) {
      if (c->enabledCalled_ && !c->isActiveAndEnabled()) {
        c->enabledCalled_ = false;
        stopTicking(*c);
        ++changes_;
        c->onDisable();
        // If onDisable switched the component on again, wake has already reported that to the
        // systems; reporting it off now would leave them with the wrong state.
        if (!c->enabledCalled_)
          for (auto* s : systems_) s->componentSwitched(*c, false);
      }
    }
  }
}

void Engine::setObjectActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  const bool was = object.activeInHierarchy();
  object.activeSelf_ = active;
  // Hooks run only if the effective state changed. Switching on a child of an inactive parent just
  // stores its flag: it was inactive and still is, and wakes when the parent does.
  if (was == object.activeInHierarchy()) return;
  if (active) {
    if (!object.isCondemned()) activateTree(object);
  } else {
    deactivateTree(object);
  }
}

void Engine::setComponentEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled) return;
  c.enabled_ = enabled;
  // On an inactive object only the flag is kept; wake reads it when the object becomes active.
  if (!c.object_->activeInHierarchy() || c.object_->isCondemned()) return;
  if (enabled) {
    wake(c);
  } else if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    stopTicking(c);
    ++changes_;
    c.onDisable();
    if (!c.enabledCalled_)
      for (auto* s : systems_) s->componentSwitched(c, false);
  }
}

void Engine::setUpdatesPaused(Component& c, bool paused) {
  if (c.updatesPaused_ == paused) return;
  // Stored even while the component is not ticking, because startTicking reads it when the
  // component joins the lists.
  c.updatesPaused_ = paused;
  if (!c.started_ || !c.enabledCalled_ || c.skipsUpdate_) return;  // not in the frame ticks either way
  if (paused)
    tickers_.erase(&c, c.order_);
  else
    tickers_.insert(&c, c.order_);
}

void Engine::setFixedUpdatesPaused(Component& c, bool paused) {
  if (c.fixedUpdatesPaused_ == paused) return;
  c.fixedUpdatesPaused_ = paused;
  if (!c.started_ || !c.enabledCalled_ || c.skipsFixedUpdate_) return;
  if (paused)
    fixedTickers_.erase(&c, c.order_);
  else
    fixedTickers_.insert(&c, c.order_);
}

void Engine::startRoutine(Component& owner, Routine routine) { scheduler_.start(std::move(routine), owner.life_); }

// A builder of the engine's own for each copy under way: a copy's creation calls may make copies.
class Engine::Building {
 public:
  explicit Building(Engine& engine) : engine_(engine) {
    if (engine_.building_ == engine_.builders_.size()) engine_.builders_.push_back(std::make_unique<SceneBuilder>(engine_));
    builder_ = engine_.builders_[engine_.building_++].get();
  }
  ~Building() {
    if (--engine_.building_ == 0) engine_.learnWhatCopiesTake();
  }
  Building(const Building&) = delete;
  Building& operator=(const Building&) = delete;
  SceneBuilder* operator->() const { return builder_; }

 private:
  Engine& engine_;
  SceneBuilder* builder_;
};

bool Engine::maySpawn(const SceneDocument& doc) {
  if (spawnedThisFrame_ + doc.objectCount <= kMostObjectsSpawnedInAFrame) {
    spawnedThisFrame_ += doc.objectCount;
    return true;
  }
  if (!spawningStopped_)
    log_.error(fmt::format("Spawning stopped for this frame: copies of templates made {} objects in it, and a copy of \"{}\" "
                           "would pass the {} a frame may make; it and the copies after it in this frame are not made",
                           spawnedThisFrame_, doc.name, kMostObjectsSpawnedInAFrame));
  spawningStopped_ = true;
  return false;
}

GameObject* Engine::spawn(const TemplateRef& templ, GameObject* parent) {
  if (!templ || !maySpawn(*templ.doc)) return nullptr;
  return Building(*this)->instantiateTemplate(*templ.doc, parent, std::nullopt);
}

GameObject* Engine::spawn(const TemplateRef& templ, Vec3 worldPosition, GameObject* parent) {
  if (!templ || !maySpawn(*templ.doc)) return nullptr;
  return Building(*this)->instantiateTemplate(*templ.doc, parent, worldPosition);
}

void Engine::templateNamed(const SceneDocument& templ) {
  const auto named = std::find_if(templatesNamed_.begin(), templatesNamed_.end(), [&](const auto& t) { return t.first == &templ; });
  if (named == templatesNamed_.end()) {
    templatesNamed_.emplace_back(&templ, 1);
    const bool known = std::any_of(whatCopiesTake_.begin(), whatCopiesTake_.end(), [&](const auto& t) { return t.first == &templ; });
    if (!known) copiesToLearn_.push_back(&templ);
    roomForCopiesDue_ = true;
  } else if (++named->second > kCopiesMadeReady) {
    roomForCopiesDue_ = true;
  }
}

// Copies made ready. A copy of each template the scene names is made once for its memory: built, its
// fields set and the pieces its components make as they wake made (never switched on: nothing of it
// runs), while the recycler counts the blocks it takes; then it is let go of. The engine is left as it
// was: the numbers of objects and components made are given back, so later ones get those they would
// have had.
void Engine::learnWhatCopiesTake() {
  while (!copiesToLearn_.empty()) {
    const SceneDocument* templ = copiesToLearn_.back();
    copiesToLearn_.pop_back();
    const auto ids = nextObjectId_, orders = nextComponentOrder_, changes = changes_;
    recycler::Tally taken;
    ++building_;  // the copy's own fields may name more templates, which wait their turn
    recycler::countInto(&taken);
    GameObject& copy = builders_.front()->copyForMemory(*templ);
    recycler::countInto(nullptr);
    discardCopyForMemory(copy);
    --building_;
    whatCopiesTake_.emplace_back(templ, taken);
    objects_.closeGaps();  // the ids given back are handed out again in order
    components_.compact();
    nextObjectId_ = ids;
    nextComponentOrder_ = orders;
    changes_ = changes;
  }
}

void Engine::discardCopyForMemory(GameObject& root) {
  auto tree = objectScratch_.borrow();
  collectTree(root, *tree);
  for (auto* o : *tree) eachSystem([o](EngineSystem& s) { s.objectDestroyed(*o); });
  for (auto* o : *tree) {
    o->life_->alive = false;
    for (auto& c : o->components()) {
      c->life_->alive = false;
      components_.erase(c.get(), c->order_);
    }
  }
  for (auto it = tree->rbegin(); it != tree->rend(); ++it) objects_.erase(**it);  // children first
}

// Made after the frame in which the scene named more (a level's first frame, when its enemies are
// placed and name their shots), so that what the scene keeps does not use up the room.
void Engine::makeRoomForCopies() {
  roomForCopiesDue_ = false;
  recycler::Tally room;
  for (const auto& [templ, times] : templatesNamed_)
    for (const auto& [known, taken] : whatCopiesTake_)
      if (known == templ) room.add(taken, std::max(times, kCopiesMadeReady));
  recycler::stock(room);
}

// Only marks the object: it exists until destroyCondemned runs, so the caller and hooks in
// progress can still use it. A second call does nothing.
void Engine::destroy(GameObject& object) {
  if (object.condemned_) return;
  object.condemned_ = true;
  hasCondemned_ = true;
  condemned_.push_back(&object);
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->tag() == tag && o->activeInHierarchy() && !o->isCondemned()) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o->tag() == tag && o->activeInHierarchy() && !o->isCondemned()) out.push_back(o.get());
  return out;
}

GameObject* Engine::findByName(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->name() == name && o->activeInHierarchy() && !o->isCondemned()) return o.get();
  return nullptr;
}

// --- Destruction ---

void Engine::destroyCondemned() {
  // Repeats because onDisable and onDestroy may condemn further objects, which land in condemned_
  // for another round.
  while (!condemned_.empty()) {
    auto batchList = handleScratch_.borrow();
    std::vector<Handle<GameObject>>& batch = *batchList;
    for (auto* o : condemned_) batch.push_back(o->handle());
    condemned_.clear();
    // Each object once, however many of its ancestors were condemned with it: a whole long level is
    // unloaded in one pass.
    auto doomedList = objectScratch_.borrow();
    std::vector<GameObject*>& doomed = *doomedList;
    for (auto& h : batch)
      if (h && !h->doomed_) {
        auto tree = objectScratch_.borrow();
        collectTree(*h, *tree);
        for (auto* o : *tree)
          if (!o->doomed_) {
            // With a parent and its child both condemned, the parent's tree marks both, and the
            // child's own entry is then passed over, so its hooks run once.
            o->doomed_ = true;
            doomed.push_back(o);
          }
      }
    changes_ += doomed.size();
    // Deactivation, then destruction calls, while every doomed object still exists.
    for (auto* o : doomed)
      for (auto& c : o->components())
        if (c->enabledCalled_) {
          c->enabledCalled_ = false;
          stopTicking(*c);
          c->onDisable();
          for (auto* s : systems_) s->componentSwitched(*c, false);  // it goes, whatever onDisable did
        }
    for (auto* o : doomed)
      for (auto& c : o->components())
        if (c->awoken_) c->onDestroy();
    for (auto* o : doomed)
      for (auto* s : systems_) s->objectDestroyed(*o);

    for (auto* o : doomed) {
      // The life tokens die before the memory is freed, so handles held elsewhere read as empty.
      // The step lists hold plain pointers and must let go of each component here.
      o->life_->alive = false;
      for (auto& c : o->components()) {
        c->life_->alive = false;
        for (auto* list : {&components_, &unstarted_, &fixedTickers_, &tickers_, &lateTickers_})
          list->erase(c.get(), c->order_);
      }
    }
    // Only a surviving parent has to drop the child; a doomed one is already marked dead and goes
    // with its own list.
    for (auto* o : doomed)
      if (o->parent_ && o->parent_->life_->alive) std::erase(o->parent_->children_, o);
    for (const GameObject* o : doomed) objects_.erase(*o);
  }
  hasCondemned_ = false;
}

// --- Scenes ---

bool Engine::loadScene(const std::string& name) {
  if (!sceneThere(name)) return false;
  // Only a request, carried out at the end of the frame; a later one in the same frame replaces
  // it.
  pendingScene_ = name;
  return true;
}

bool Engine::sceneThere(const std::string& name) {
  if (content_.sceneExists(name)) return true;
  // A wrong name (a developer key, a catalogue entry, a button) must not end a game in progress.
  log_.error(fmt::format("There is no scene {} ({} is missing): \"{}\" goes on", quotedText(name),
                         shownText(content_.fileFor("scenes", name).string(), 300), sceneName_));
  return false;
}

void Engine::unloadScene() {
  templatesNamed_.clear();  // the next scene makes room for its own
  for (auto& o : objects_)
    if (!o->parent() && !o->persistent_) destroy(*o);
  destroyCondemned();
}

void Engine::loadSceneNow(const std::string& name) {
  auto doc = content_.scene(name);  // throws before anything is unloaded
  unloadScene();
  ++changes_;
  sceneName_ = name;
  Building(*this)->instantiateScene(*doc);
  makeRoomForCopies();
}

void Engine::loadPendingScene() {
  if (!pendingScene_) return;
  const std::string name = *pendingScene_;
  // Cleared before loading, so a scene asked for by a hook during the load is kept for the next
  // frame and a failed load is not tried again.
  pendingScene_.reset();
  if (!sceneThere(name)) return;  // removed since it was asked for
  try {
    loadSceneNow(name);
  } catch (const ContentFailure& failure) {
    fail(failure.problems());
  }
}

// Marks the root because unloadScene looks at nothing below it.
void Engine::dontDestroyOnLoad(GameObject& object) { object.root()->persistent_ = true; }

void Engine::fail(std::vector<ContentProblem> problems) {
  for (const auto& line : problemMessages(problems)) log_.error(line);
  failure_.insert(failure_.end(), problems.begin(), problems.end());
}

// --- The frame ---

void Engine::runStarts() {
  // Only a component that became active can be due, and only those that did are in the list.
  if (!startsPending_) return;
  // Cleared before the passes; wake sets it again for components activated by a start call.
  startsPending_ = false;
  bool started = false;
  // Components created by a first-frame call get theirs in the same step.
  for (int pass = 0; pass < 64; ++pass) {
    bool any = false;
    unstarted_.forEach([&](Component& c) {
      if (c.started_ || !c.enabledCalled_ || c.object_->isCondemned()) return;
      // Marked and put in the ticks before start runs, so that a component switching itself off in
      // start is taken out of them again.
      c.started_ = true;
      startTicking(c);
      any = true;
      c.start();
    });
    started = started || any;
    if (!any) {
      startsPending_ = false;  // activations in a pass that started nothing cannot be due yet
      break;
    }
  }
  if (started) unstarted_.eraseIf([](const Component* c) { return c->started_; });
}

// Calls `call` on every ticking component of `list` (also those added meanwhile), then leaves out
// those that showed they have nothing to do in this step.
template <class Call>
void Engine::tick(ComponentList& list, bool Component::*skips, Call call) {
  // A hook left at its base version sets its skip flag when called, so such a component costs one
  // call and is then dropped. The list is swept only if a flag was seen.
  bool anySkips = false;
  list.forEach([&](Component& c) {
    if (!c.started_ || !c.enabledCalled_ || (hasCondemned_ && c.gameObject().isCondemned())) return;
    call(c);
    anySkips = anySkips || c.*skips;
  });
  if (anySkips) list.eraseIf([skips](const Component* c) { return c->*skips; });
}

void Engine::runPhysicsSteps() {
  int steps = 0;
  while (clock_.physicsStepDue()) {
    if (steps == maxPhysicsSteps_) {
      clock_.dropLaggingPhysicsSteps();
      break;
    }
    clock_.beginPhysicsStep();
    tick(fixedTickers_, &Component::skipsFixedUpdate_, [](Component& c) { c.fixedUpdate(); });
    eachSystem([](EngineSystem& s) { s.physicsStepEnd(); });
    clock_.endPhysicsStep();
    ++steps;
  }
}

void Engine::notifyTriggerEntered(GameObject& triggerOwner, GameObject& other) {
  if (triggerOwner.isCondemned()) return;
  // Works on a copy and tests again before each call, as one component's hook may add others,
  // switch them off or condemn the owner. Components without their start call yet are passed over.
  auto comps = componentScratch_.borrow();
  for (auto& c : triggerOwner.components()) comps->push_back(c.get());
  auto otherHandle = other.handle();
  for (auto* c : *comps) {
    if (!otherHandle) return;
    if (ticks(*c, c->started_, c->enabledCalled_)) c->onTriggerEnter(other);
  }
}

// Each stopCoasting has to take its coaster off the list through forgetCoaster, or this loop would
// not end.
void Engine::timeStepChanged() {
  while (!coasters_.empty()) coasters_.back()->stopCoasting();  // each forgets itself
}

void Engine::forgetCoaster(Coaster& coaster) {
  // Searched from the back, where timeStepChanged takes its coasters. The base() of the next
  // reverse position is the forward position of the one found, which erase needs.
  const auto it = std::find(coasters_.rbegin(), coasters_.rend(), &coaster);
  if (it != coasters_.rend()) coasters_.erase(std::next(it).base());
}

void Engine::runUpdates() {
  const float delta = clock_.deltaTime();
  // An exact comparison of scaled steps: after a different step, rounds of 0.016, 0.016 and 0.02
  // leave steadyRounds_ at 0, 1 and 0.
  if (delta == roundDelta_) {
    ++steadyRounds_;
  } else {
    // Called while roundDelta_ and round_ still describe the rounds already run, before they move
    // on to the new step.
    timeStepChanged();
    roundDelta_ = delta;
    steadyRounds_ = 0;
  }
  previousRound_ = round_;
  round_ = {round_.number + 1, clock_.time()};
  roundOrder_ = 0;
  tick(tickers_, &Component::skipsUpdate_, [this](Component& c) {
    // Shows how far the round has come: components with a lower order have had their turn. It is 0
    // before the first call and the largest value once the round is over.
    roundOrder_ = c.order_;
    c.update();
  });
  roundOrder_ = UINT64_MAX;
}

void Engine::runLateUpdates() {
  tick(lateTickers_, &Component::skipsLateUpdate_, [](Component& c) { c.lateUpdate(); });
}

void Engine::runFrame(double realDelta) {
  clock_.beginFrame(realDelta);
  spawnedThisFrame_ = 0;
  spawningStopped_ = false;
  runStarts();
  runPhysicsSteps();
  eachSystem([](EngineSystem& s) { s.beforeUpdates(); });
  runUpdates();
  scheduler_.resumeDue();
  runLateUpdates();
  destroyCondemned();
  loadPendingScene();
  eachSystem([](EngineSystem& s) { s.frameEnd(); });
  if (roomForCopiesDue_) makeRoomForCopies();
  if (!soundDeviceOpen_) mixer_->advance(realDelta);
  if (prefs_) prefs_->tick(clock_.unscaledDeltaTime());
}

}  // namespace platform
