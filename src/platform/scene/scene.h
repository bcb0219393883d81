// The scene: owns every object, runs the frame loop (hooks, physics, routines, scheduled calls)
// and holds the runtime services that behaviours reach through it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/input/input_state.h"
#include "platform/scene/game_object.h"
#include "platform/scene/object_table.h"
#include "platform/scene/routine.h"
#include "platform/scene/scheduler.h"

namespace platform {

class Behaviour;
class Log;
class PhysicsWorld2D;
class RenderWorld;
class EventSystem;
struct Environment;
class Camera;
class Mixer;
class Device;
struct Services;

class Scene {
 public:
  using Builder = std::function<void(Scene&)>;
  using InputSource = std::function<void(InputState&)>;
  using FrameHook = std::function<void()>;

  // `device` and `mixer` outlive the scene (they belong to the front end); seed drives
  // the runtime's generator and the millisecond tick count, so equal seeds give equal runs.
  Scene(Device& device, Mixer& mixer, uint64_t seed);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // Builds the scene with `builder` now; the builder runs again on every reload.
  void Load(Builder builder);
  // Destroys everything not marked to survive and runs the builder again, at the end of this frame.
  void RequestReload() { reloadRequested_ = true; }
  int loadCount() const { return loadCount_; }

  // Runs one frame of `realDt` seconds, in this order:
  //   1. clocks advance, input snapshot, pointer-over-UI test, frame-start hooks (service callbacks)
  //   2. start phase: Start for each active, enabled behaviour that has not started
  //   3. the fixed steps due (0.02 s of game time each, at most 8): FixedUpdate on all, the
  //      Box2D step, contact delivery (see PhysicsWorld2D)
  //   4. start phase again: a behaviour switched on by a FixedUpdate or a contact handler (a
  //      touch that shows an effect) gets its Start before its first Update, in this frame,
  //      rather than running a frame late or updating before it started
  //   5. Update on all
  //   6. timed sequences due, then scheduled calls due (see scheduler.h)
  //   7. particles, destroys due, a requested reload
  //   8. the log's waiting lines to its file, when the oldest has waited long enough
  // Start, FixedUpdate and Update run in registration order: the order in which behaviours were added
  // to objects (AddComponent, during the build or later), whatever the hierarchy; the copies an
  // Instantiate makes come after every behaviour that existed before. A deactivated object keeps
  // its place. The scene builder relies on it (the game controller before the ball).
  void Frame(float realDt);

  // Objects. Created objects are live and active; their hooks run once the builder is done
  // (during a load) or at once (during play).
  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // A template lives outside the play hierarchy: it runs nothing and is only copied by Instantiate.
  GameObject* CreateTemplate(std::string name);
  // Deep copy of `original` (object tree and components), named "<name>(Clone)", at the original's
  // local placement or at a world position and rotation; its hooks run once it stands there.
  GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  // Destroys after `delay` seconds of game time, at the end of that frame (never inside a hook).
  void Destroy(GameObject* obj, double delay = 0);
  void DontDestroyOnLoad(GameObject* obj);
  GameObject* FindWithTag(std::string_view tag) const;          // first active object with the tag
  GameObject* FindByName(std::string_view name) const;          // first live object of that name
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // Changes whenever an object is made or destroyed, moves in the hierarchy, is switched on or
  // off, or gains a component, and when a behaviour is enabled or disabled: what is derived from the scene's shape alone (the UI's targets)
  // can be kept until it changes.
  uint64_t shapeVersion() const { return shapeVersion_; }

  // Runtime services.
  Clock& time() { return clock_; }
  const Clock& time() const { return clock_; }
  Random& random() { return random_; }
  Log& log() const;
  PhysicsWorld2D& physics() { return *physics_; }
  RenderWorld& render() { return *render_; }
  Environment& environment();
  EventSystem& ui() { return *ui_; }
  InputState& input() { return input_; }
  const InputState& input() const { return input_; }
  Mixer& audio() { return mixer_; }
  Device& device() { return device_; }
  // The outside services (ads, analytics, ...); null until the front end installs them.
  Services* services() const { return services_; }
  void setServices(Services* s) { services_ = s; }
  Camera* mainCamera() const;
  // Millisecond tick count (seed of fresh generators), from the virtual clock.
  uint64_t tickCountMs() const { return clock_.tickCountMs(); }

  void setInputSource(InputSource src) { inputSource_ = std::move(src); }
  // Runs at the start of every frame after input, e.g. to deliver service callbacks.
  void addFrameStartHook(FrameHook hook) { frameStartHooks_.push_back(std::move(hook)); }

  // Timed sequences and scheduled calls of the scene's behaviours.
  Scheduler& scheduler() { return *scheduler_; }
  // Number of running timed sequences (debug overlay, tests).
  size_t runningRoutines() const { return scheduler_->running(); }

  // Used by GameObject and Behaviour.
  void registerComponent(Component* c);
  void onActiveChanged(GameObject* root, bool nowActive);
  bool loading() const { return loading_; }

 private:
  struct PendingDestroy {
    GameObject* obj;
    double due;
  };

  GameObject* newObject(std::string name, GameObject* parent, bool isTemplate);
  struct Pose {
    Vec3 position;
    Quat rotation;
  };
  GameObject* cloneTree(const GameObject* src, GameObject* parent);
  GameObject* instantiate(const GameObject* original, GameObject* parent, std::optional<Pose> place);
  void activateHooks(GameObject* root);
  void deactivateHooks(GameObject* root);
  void runPendingStarts();
  // The behaviours a per-frame hook is called on, as indices into behaviours_ of those that
  // were started, enabled, on an active object and with a hook of their own when the shape was
  // last at `shape`. A behaviour started since, or one found to have no hook, makes it stale.
  struct Running {
    std::vector<size_t> at;
    uint64_t shape = ~uint64_t{0};
    bool stale = true;
  };
  // Calls `hook` on every behaviour that is started, enabled and on an active object, in the
  // order they joined the scene, as a walk over all of them would, asking each at its turn.
  // `lacks` is the behaviour's flag that says it has no hook of its own.
  void runHook(Running& running, void (Behaviour::*hook)(), bool Behaviour::*lacks);
  void fixedStep();
  void processDestroys();
  void destroyNow(GameObject* obj, bool deliverContactEnds = true);
  void reload();
  void finishLoad();

  friend class GameObject;

  // Declared before the objects, so that it outlives them while they unregister.
  std::shared_ptr<ObjectTable> objectTable_ = std::make_shared<ObjectTable>();
  Device& device_;
  Mixer& mixer_;
  Services* services_ = nullptr;
  Clock clock_;
  Random random_;
  InputState input_;
  std::unique_ptr<PhysicsWorld2D> physics_;
  std::unique_ptr<RenderWorld> render_;
  std::unique_ptr<EventSystem> ui_;
  std::unique_ptr<Scheduler> scheduler_;
  Builder builder_;
  InputSource inputSource_;
  std::vector<FrameHook> frameStartHooks_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  std::vector<Behaviour*> pendingStart_;
  Running updating_, fixedUpdating_;
  // The shape at the last walk of pendingStart_: nothing there can start until it moves.
  uint64_t pendingCheckedAt_ = ~uint64_t{0};
  std::vector<PendingDestroy> destroys_;
  double fixedAccumulator_ = 0;
  bool loading_ = false;
  bool reloadRequested_ = false;
  int loadCount_ = 0;
  uint64_t shapeVersion_ = 0;
};

}  // namespace platform
