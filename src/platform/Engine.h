#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/Coaster.h"
#include "platform/Component.h"
#include "platform/ComponentList.h"
#include "platform/ObjectList.h"
#include "platform/Recycler.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/Scheduler.h"
#include "platform/ScratchLists.h"
#include "platform/content/ContentError.h"
#include "platform/content/LoadContext.h"

namespace platform {

class Component;
class ComponentRegistry;
class ContentLibrary;
class GameObject;
class PreferenceStore;
class SceneBuilder;
class HostPage;
struct SceneDocument;
namespace physics {
class Physics2D;
}
namespace audio {
class Mixer;
}

// A subsystem the frame loop calls at fixed points (collision, for example).
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void physicsStepEnd() {}                  // after every component's physics step
  virtual void beforeUpdates() {}                   // after the physics steps, before the frame ticks
  virtual void objectDestroyed(GameObject&) {}      // before the object's memory goes
  virtual void objectMoved(GameObject&) {}          // its transform or parent changed (so did its children's)
  virtual bool followsMoves() const { return false; }  // true for a system that wants objectMoved
  virtual void componentSwitched(Component&, bool /*on*/) {}  // right after its activation or deactivation
  virtual void frameEnd() {}                        // after destruction and scene loads
};

// The engine layer's centre: it owns the scene objects and runs the frame (docs/architecture.md).
// One engine is current at a time; game code reaches it through Engine::current().
class Engine {
 public:
  Engine(const ComponentRegistry& registry, ContentLibrary& content);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static Engine* currentOrNull();
  // Makes another engine the current one until the scope ends: a second game played in slices beside
  // the one on screen (see ProcessWide::World).
  class MadeCurrent {
   public:
    explicit MadeCurrent(Engine* engine);
    ~MadeCurrent();
    MadeCurrent(const MadeCurrent&) = delete;
    MadeCurrent& operator=(const MadeCurrent&) = delete;

   private:
    Engine* before_;
  };

  Log& log() { return log_; }
  Clock& clock() { return clock_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }
  Input& input() { return input_; }
  PreferenceStore& prefs();
  void setPreferenceStore(std::unique_ptr<PreferenceStore> store);
  ContentLibrary& content() { return content_; }
  // The desktop or the web page hosting the game; a logging stand-in until a back end sets one.
  HostPage& hostPage();
  void setHostPage(std::unique_ptr<HostPage> page);
  physics::Physics2D& physics() { return *physics_; }
  audio::Mixer& mixer() { return *mixer_; }
  // Without a sound device the mixer is advanced by each frame's real length, silently, so play
  // positions and ends of sounds follow the game exactly as they would with sound.
  void setSoundDeviceOpen(bool open);
  bool soundDeviceOpen() const { return soundDeviceOpen_; }
  // Whether something draws the world (a window's renderer, from before the first scene loads).
  // What only shows, such as particles, is not worked out in a headless run, as its sound is not
  // mixed: nothing the game does depends on it.
  bool worldDrawn() const { return worldDrawers_ > 0; }
  void worldDrawerAdded(bool added) { worldDrawers_ += added ? 1 : -1; }
  const ComponentRegistry& registry() const { return registry_; }
  const std::string& versionString() const { return version_; }
  void setVersionString(std::string v) { version_ = std::move(v); }
  // A token that lives as long as the engine, for listeners and operations no component owns.
  const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

  void addSystem(EngineSystem& system) {
    systems_.push_back(&system);
    if (system.followsMoves()) moveFollowers_.push_back(&system);
  }
  // A subsystem owned by this engine and made on first use (the interface's events, HTTP, the wallet
  // link): one per engine, gone with it.
  template <class T>
  T& extension();
  void removeSystem(EngineSystem& system);

  // --- Scenes ---
  const std::string& sceneName() const { return sceneName_; }
  // Replaces the current scene after the current step. A scene that does not exist is refused with
  // one error line and the current scene goes on (false); a broken one stops the run with a content
  // failure (see failure()).
  bool loadScene(const std::string& name);
  // Loads at once (start-up and tests); throws ContentFailure when the scene is missing or broken.
  void loadSceneNow(const std::string& name);
  // Keeps the object's whole hierarchy (from its root) across scene loads.
  void dontDestroyOnLoad(GameObject& object);

  // --- Objects ---
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // Copies of a template. Without a position the copy keeps the template's own local transform under
  // `parent`; with one, the copy's world position is `worldPosition`. Their memory comes from the
  // recycler, which keeps room for kCopiesMadeReady copies of every template the scene names (a field
  // that holds it), or for as many as fields name it (each shooter its shot): see "Copies made ready"
  // in docs/architecture.md.
  static constexpr std::uint32_t kCopiesMadeReady = 4;
  GameObject* spawn(const TemplateRef& templ, GameObject* parent = nullptr);
  GameObject* spawn(const TemplateRef& templ, Vec3 worldPosition, GameObject* parent = nullptr);
  // A field of the scene or of a copy named the template.
  void templateNamed(const SceneDocument& templ);
  // One frame makes at most this many objects from templates. Past it a spawn makes nothing (null) and
  // one error line says so, so that templates that make templates cannot stall the game or take all
  // its memory in one frame. (One copy makes at most kMaxObjects: its file is held to that.)
  static constexpr std::size_t kMostObjectsSpawnedInAFrame = 250000;
  // True once a spawn of this frame was refused for the limit above.
  bool spawningStopped() const { return spawningStopped_; }
  // Destruction of the object and its children is carried out after the current step.
  void destroy(GameObject& object);
  // True from a destruction request until it has been carried out: no object is condemned otherwise.
  bool hasCondemned() const { return hasCondemned_; }
  // Active, not condemned objects in creation order.
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  GameObject* findByName(std::string_view name) const;
  // In creation order; a range of std::unique_ptr<GameObject>.
  const ObjectList& objects() const { return objects_; }
  // Counts objects created and destroyed, components switched on and off and scenes loaded: a frame
  // that leaves it as it was changed nothing but values.
  std::uint64_t changeCount() const { return changes_; }
  template <class T>
  std::vector<T*> findAllComponents() const;

  // --- The frame ---
  // Runs one frame of `realDelta` seconds: first frames, physics steps, frame ticks, routines,
  // late ticks, deferred destruction, a deferred scene load. Never blocks.
  void runFrame(double realDelta);
  int maxPhysicsStepsPerFrame() const { return maxPhysicsSteps_; }
  void setMaxPhysicsStepsPerFrame(int n) { maxPhysicsSteps_ = n; }

  // A content problem met while running (a missing scene, a broken template) ends the run.
  bool failed() const { return !failure_.empty(); }
  const std::vector<ContentProblem>& failure() const { return failure_; }
  void fail(std::vector<ContentProblem> problems);
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_ || failed(); }

  // --- Used by objects and components ---
  void setObjectActive(GameObject& object, bool active);
  void setComponentEnabled(Component& component, bool enabled);
  void setUpdatesPaused(Component& component, bool paused);
  void setFixedUpdatesPaused(Component& component, bool paused);
  // Frame-tick rounds, for components that work out on demand what their frame ticks would have
  // done (TransformDriver): the latest round whose calls have reached a component of creation order
  // `order`, numbered from 1 (0: none yet), and the game time it ran at.
  struct UpdateRound {
    std::uint64_t number = 0;
    double time = 0;
  };
  UpdateRound updateRoundAt(std::uint64_t order) const { return order < roundOrder_ ? round_ : previousRound_; }
  // Coasting (see Coaster): whether a component whose frame tick now ran on the clock's `delta` may
  // leave the ticks (the step has held since the round before), and the list the engine tells when
  // the step changes.
  bool steadyTimeStep(float delta) const { return steadyRounds_ > 0 && delta == roundDelta_; }
  void addCoaster(Coaster& coaster) { coasters_.push_back(&coaster); }
  void forgetCoaster(Coaster& coaster);
  void addComponent(GameObject& object, std::unique_ptr<Component> component);
  void startRoutine(Component& owner, Routine routine);
  // From the collision system during its physics step: `other` began to overlap a trigger of `triggerOwner`.
  void notifyTriggerEntered(GameObject& triggerOwner, GameObject& other);
  // From the object itself whenever its local transform or its parent changes.
  void objectMoved(GameObject& object) {
    for (auto* s : moveFollowers_) s->objectMoved(object);
  }

 private:
  // Whether a copy of `doc` still fits this frame's limit; counts it when it does.
  bool maySpawn(const SceneDocument& doc);

  friend class SceneBuilder;
  class Building;

  GameObject& newObject(std::string name, GameObject* parent);
  void timeStepChanged();  // every coaster catches up and ticks again
  void attachComponent(GameObject& object, std::unique_ptr<Component> component);
  void activateTree(GameObject& root);
  void deactivateTree(GameObject& root);
  void wake(Component& c);
  void startTicking(Component& c);
  void stopTicking(const Component& c);
  void runStarts();
  void runPhysicsSteps();
  void runUpdates();
  void runLateUpdates();
  template <class Call>
  void tick(ComponentList& list, bool Component::*skips, Call call);
  // By index: game code called from a system (a trigger's component) may make an extension, which
  // joins the list meanwhile.
  template <class Call>
  void eachSystem(Call call) {
    for (std::size_t i = 0; i < systems_.size(); ++i) call(*systems_[i]);
  }
  void destroyCondemned();
  void destroyNow(GameObject& object);
  void unloadScene();
  void loadPendingScene();
  // Logs the refusal of a scene that does not exist; true when the scene is there.
  bool sceneThere(const std::string& name);
  void learnWhatCopiesTake();
  void discardCopyForMemory(GameObject& root);
  void makeRoomForCopies();

  const ComponentRegistry& registry_;
  ContentLibrary& content_;
  Log log_;
  Clock clock_;
  Random random_;
  Scheduler scheduler_{clock_, log_};
  Input input_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<HostPage> hostPage_;
  std::unique_ptr<audio::Mixer> mixer_;
  std::unique_ptr<physics::Physics2D> physics_;
  bool soundDeviceOpen_ = false;
  int worldDrawers_ = 0;
  std::string version_;
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
  std::vector<std::unique_ptr<SceneBuilder>> builders_;
  std::size_t building_ = 0;  // builders in use
  // The blocks of memory a copy of each template takes (learnt from one copy made for its memory),
  // the templates the scene named with how often, and those named whose copies are not learnt yet.
  std::vector<std::pair<const SceneDocument*, recycler::Tally>> whatCopiesTake_;
  std::vector<std::pair<const SceneDocument*, std::uint32_t>> templatesNamed_;
  std::vector<const SceneDocument*> copiesToLearn_;
  bool roomForCopiesDue_ = false;
  std::vector<EngineSystem*> systems_;
  std::vector<EngineSystem*> moveFollowers_;  // those of systems_ that follow moves: a move costs only them
  std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> extensions_;

  ObjectList objects_;
  ComponentList components_;                         // creation order
  // The components each step still calls, in creation order: those that were switched on and are yet
  // to start, and those started, active and enabled whose physics step, frame tick or late tick is
  // more than the empty one of Component.
  ComponentList unstarted_, fixedTickers_, tickers_, lateTickers_;
  bool startsPending_ = false;  // a component became active since the last first-frame step
  UpdateRound round_, previousRound_;  // the frame tick's latest round and the one before
  std::uint64_t roundOrder_ = UINT64_MAX;  // the component the round is calling; all passed once it is over
  float roundDelta_ = 0;    // the clock's time step of the latest round
  int steadyRounds_ = 0;    // rounds since the step last changed
  std::vector<Coaster*> coasters_;
  std::uint64_t changes_ = 0;
  std::size_t spawnedThisFrame_ = 0;  // objects made from templates since the frame began
  bool spawningStopped_ = false;
  ScratchLists<Handle<GameObject>> handleScratch_;
  ScratchLists<GameObject*> objectScratch_;
  ScratchLists<Component*> componentScratch_;
  std::vector<GameObject*> condemned_;
  std::uint64_t nextObjectId_ = 1;
  std::uint64_t nextComponentOrder_ = 1;
  std::string sceneName_;
  std::optional<std::string> pendingScene_;
  std::vector<ContentProblem> failure_;
  bool quitRequested_ = false;
  int maxPhysicsSteps_ = 8;
  bool componentsChanged_ = false;
  bool hasCondemned_ = false;
  Engine* previous_ = nullptr;
};

template <class T>
T& Engine::extension() {
  for (auto& [type, system] : extensions_)
    if (type == std::type_index(typeid(T))) return static_cast<T&>(*system);
  std::unique_ptr<T> made;
  if constexpr (std::is_constructible_v<T, Engine&>) made = std::make_unique<T>(*this);
  else made = std::make_unique<T>();
  T& ref = *made;
  addSystem(ref);
  extensions_.emplace_back(std::type_index(typeid(T)), std::move(made));
  return ref;
}

template <class T>
std::vector<T*> Engine::findAllComponents() const {
  std::vector<T*> out;
  for (auto* c : components_.items())
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);  // a gap is null and casts to null
  return out;
}

}  // namespace platform
