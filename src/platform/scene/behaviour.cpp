#include "platform/scene/behaviour.h"

#include "platform/core/log.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace platform {

bool Behaviour::refreshActive() const {
  const GameObject* go = gameObject();
  const bool active = go && go->activeInHierarchy();
  if (sceneShape_) {
    activeCached_ = active;
    activeVersion_ = *sceneShape_;
  }
  return active;
}

void Behaviour::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The scene runs only the behaviours that were running when its shape last moved.
  if (sceneShape_) ++*sceneShape_;
  GameObject* go = gameObject();
  if (!go || !go->activeInHierarchy() || go->scene().loading()) return;
  if (on && !enableSent_) {
    enableSent_ = true;
    OnEnable();  // Start, if still due, runs at the next start phase of the frame
  } else if (!on && enableSent_) {
    enableSent_ = false;
    OnDisable();
  }
}

RoutineHandle Behaviour::StartRoutine(Routine r) { return scene().scheduler().start(this, std::move(r)); }
void Behaviour::StopAllRoutines() { scene().scheduler().stopAll(this); }
void Behaviour::Invoke(const std::string& name, double delay) {
  // A misspelt name would otherwise do nothing, silently, 1.5 s later: say so at the call.
  if (invocables_.find(name) == invocables_.end()) {
    scene().log().error("Invoke: no operation \"" + name + "\" registered on " + gameObject()->name);
    return;
  }
  scene().scheduler().call(this, name, delay);
}
void Behaviour::CancelInvoke(const std::string& name) { scene().scheduler().cancel(this, name); }

void Behaviour::callByName(const std::string& name) {
  auto it = invocables_.find(name);
  if (it != invocables_.end()) it->second(*this);
}

}  // namespace platform
