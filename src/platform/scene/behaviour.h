// Base class of game behaviours: the hooks the runtime calls, timed sequences and scheduled calls.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/routine.h"

namespace platform {

class Collider2D;

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_), invocables_(o.invocables_) {}

  // Hooks. Called only while the object is active in the hierarchy and the behaviour enabled.
  // Update and FixedUpdate, left as they are here, tell the scene so on their first call and are
  // not called again (an override never calls them).
  virtual void Awake() {}       // once, the first time the object is active
  virtual void OnEnable() {}    // on every activation
  virtual void Start() {}       // once, before the first Update
  virtual void Update() { noUpdate_ = true; }           // every frame
  virtual void FixedUpdate() { noFixedUpdate_ = true; } // every physics step
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
  virtual void OnParticleCollision(GameObject* /*other*/) {}

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Asked of every behaviour several times a frame: the object's part is kept until the scene's
  // shape changes (only for a behaviour the scene runs).
  bool isActiveAndEnabled() const {
    if (!enabled_) return false;
    if (sceneShape_ && activeVersion_ == *sceneShape_) return activeCached_;
    return refreshActive();
  }

  // Starts a timed sequence owned by this behaviour; its first step runs at once.
  // It ends at its last step, when stopped, or when this object is deactivated or destroyed.
  RoutineHandle StartRoutine(Routine r);
  void StopAllRoutines();

  // Schedules the operation registered under `name` to run once after `delay` seconds of game time.
  // A name that was never registered schedules nothing and logs an error (a failure in tests).
  void Invoke(const std::string& name, double delay);
  void CancelInvoke(const std::string& name);

  // Lifecycle bookkeeping, used by the runtime.
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  void callByName(const std::string& name);

 protected:
  // Registers an operation for Invoke(): Register("On_death", &Game_Controller::On_death).
  template <class T>
  void Register(const std::string& name, void (T::*fn)()) {
    invocables_[name] = [fn](Behaviour& b) { (static_cast<T&>(b).*fn)(); };
  }

 private:
  friend class GameObject;
  friend class Scene;
  bool refreshActive() const;

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableSent_ = false;  // OnEnable delivered and no OnDisable since
  bool noUpdate_ = false, noFixedUpdate_ = false;  // the hook is the one above, which does nothing
  mutable bool activeCached_ = false;
  uint64_t* sceneShape_ = nullptr;  // the running scene's shapeVersion, once registered there
  mutable uint64_t activeVersion_ = ~uint64_t{0};
  std::map<std::string, std::function<void(Behaviour&)>> invocables_;
};

}  // namespace platform
