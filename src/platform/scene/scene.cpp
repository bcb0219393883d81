#include "platform/scene/scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/render_world.h"
#include "platform/scene/behaviour.h"
#include "platform/ui/event_system.h"

namespace platform {

namespace {
constexpr int kMaxFixedStepsPerFrame = 8;

void collectSubtree(GameObject* root, std::vector<GameObject*>& out, bool onlyActiveSelf) {
  out.push_back(root);
  for (GameObject* c : root->children())
    if (!onlyActiveSelf || c->activeSelf()) collectSubtree(c, out, onlyActiveSelf);
}
}  // namespace

Scene::Scene(Device& device, Mixer& mixer, uint64_t seed)
    : device_(device), mixer_(mixer), random_(seed) {
  // The tick count starts somewhere that depends on the seed, so fresh per-draw
  // generators differ between seeds but repeat for the same one.
  clock_.tickBaseMs = 1'000'000 + seed * 104'729ull;
  physics_ = std::make_unique<PhysicsWorld2D>();
  render_ = std::make_unique<RenderWorld>();
  ui_ = std::make_unique<EventSystem>(*this);
  scheduler_ = std::make_unique<Scheduler>(clock_);
}

Scene::~Scene() {
  // Tear down without game hooks: other objects may already be gone. Platform components
  // still unhook from the subsystems (physics, audio) that outlive them here.
  scheduler_.reset();  // sequence frames go first: their locals may refer to objects
  for (auto& o : objects_)
    for (auto& c : o->components_) {
      if (c->live_) { c->live_ = false; c->onDeactivated(); }
      c->onRemoved();
    }
  behaviours_.clear();
  pendingStart_.clear();
  objects_.clear();
}

Log& Scene::log() const { return platform::log(); }
Environment& Scene::environment() { return render_->environment(); }

Camera* Scene::mainCamera() const {
  Camera* any = nullptr;
  for (auto& o : objects_) {
    if (!o->activeInHierarchy()) continue;
    if (auto* c = o->GetComponent<Camera>()) {
      if (o->tag == "MainCamera") return c;
      if (!any) any = c;
    }
  }
  return any;
}

void Scene::Load(Builder builder) {
  builder_ = std::move(builder);
  loading_ = true;
  if (builder_) builder_(*this);
  loading_ = false;
  ++loadCount_;
  finishLoad();
}

void Scene::finishLoad() {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->parent_ && o->activeInHierarchy()) roots.push_back(o.get());
  for (GameObject* r : roots)
    if (!r->destroyed_ && r->activeInHierarchy()) activateHooks(r);
}

GameObject* Scene::newObject(std::string name, GameObject* parent, bool isTemplate) {
  auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject* raw = obj.get();
  raw->isTemplate_ = isTemplate || (parent && parent->isTemplate_);
  objects_.push_back(std::move(obj));
  if (parent) {
    raw->parent_ = parent;
    parent->children_.push_back(raw);
  }
  ++shapeVersion_;
  return raw;
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  return newObject(std::move(name), parent, false);
}

GameObject* Scene::CreateTemplate(std::string name) { return newObject(std::move(name), nullptr, true); }

GameObject* Scene::cloneTree(const GameObject* src, GameObject* parent) {
  GameObject* copy = newObject(src->name, parent, false);
  copy->tag = src->tag;
  copy->activeSelf_ = src->activeSelf_;
  ++shapeVersion_;
  copy->transform.localPosition = src->transform.localPosition;
  copy->transform.localRotation = src->transform.localRotation;
  copy->transform.localScale = src->transform.localScale;
  for (auto& c : src->components_) copy->attach(c->clone());
  for (GameObject* child : src->children_) cloneTree(child, copy);
  return copy;
}

GameObject* Scene::Instantiate(const GameObject* original, Vec3 position, Quat rotation, GameObject* parent) {
  return instantiate(original, parent, Pose{position, rotation});
}

GameObject* Scene::Instantiate(const GameObject* original, GameObject* parent) {
  return instantiate(original, parent, std::nullopt);
}

GameObject* Scene::instantiate(const GameObject* original, GameObject* parent, std::optional<Pose> place) {
  bool wasLoading = loading_;
  loading_ = true;  // no hooks until the whole copy exists and stands where it belongs
  GameObject* copy = cloneTree(original, parent);
  copy->name = original->name + "(Clone)";
  if (place) {
    copy->transform.setPosition(place->position);
    copy->transform.setRotation(place->rotation);
  }
  loading_ = wasLoading;
  if (!loading_ && copy->activeInHierarchy()) activateHooks(copy);
  return copy;
}

void Scene::Destroy(GameObject* obj, double delay) {
  if (!obj || obj->destroyed_) return;
  destroys_.push_back({obj, clock_.time + delay});
}

void Scene::DontDestroyOnLoad(GameObject* obj) {
  GameObject* root = obj;
  while (root->parent_) root = root->parent_;
  root->survives_ = true;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy()) return o.get();
  return nullptr;
}

GameObject* Scene::FindByName(std::string_view name) const {
  for (auto& o : objects_)
    if (o->name == name && !o->destroyed_ && !o->isTemplate_) return o.get();
  return nullptr;
}

void Scene::registerComponent(Component* c) {
  if (!c) return;
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    b->sceneShape_ = &shapeVersion_;
    behaviours_.push_back(b);
    pendingStart_.push_back(b);
  }
  c->onAttached();
  GameObject* go = c->gameObject();
  if (loading_ || !go->activeInHierarchy()) return;
  c->live_ = true;
  c->onActivated();
  if (auto* b = dynamic_cast<Behaviour*>(c)) {
    if (!b->awoken_) { b->awoken_ = true; b->Awake(); }
    if (b->enabled_ && !b->enableSent_ && go->activeInHierarchy()) { b->enableSent_ = true; b->OnEnable(); }
  }
}

void Scene::onActiveChanged(GameObject* root, bool nowActive) {
  if (loading_) return;
  if (nowActive) activateHooks(root);
  else deactivateHooks(root);
}

void Scene::activateHooks(GameObject* root) {
  std::vector<GameObject*> list;
  collectSubtree(root, list, true);
  for (GameObject* go : list) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
      if (!go->activeInHierarchy()) break;
      Component* c = go->components_[i].get();
      if (!c->live_) { c->live_ = true; c->onActivated(); }
      auto* b = dynamic_cast<Behaviour*>(c);
      if (!b) continue;
      if (!b->awoken_) { b->awoken_ = true; b->Awake(); }
      if (b->enabled_ && !b->enableSent_ && go->activeInHierarchy()) { b->enableSent_ = true; b->OnEnable(); }
    }
  }
}

void Scene::deactivateHooks(GameObject* root) {
  std::vector<GameObject*> list;
  collectSubtree(root, list, true);
  for (GameObject* go : list) {
    if (go->activeInHierarchy()) continue;  // re-activated by an earlier hook
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (b->enableSent_) { b->enableSent_ = false; b->OnDisable(); }
        scheduler_->stopAll(b);
      }
      if (c->live_) { c->live_ = false; c->onDeactivated(); }
    }
  }
}

// ---- frame -----------------------------------------------------------------------------

// Only the behaviours not yet started are walked, in the order they came: a Start may add more,
// which are reached in the same pass.
void Scene::runPendingStarts() {
  // What can bring a waiting behaviour to its start (its object switched on, the behaviour
  // enabled, a new behaviour) moves the shape; a Start that moves it brings the next walk.
  if (pendingStart_.empty() || pendingCheckedAt_ == shapeVersion_) return;
  pendingCheckedAt_ = shapeVersion_;
  bool startedAny = false;
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Behaviour* b = pendingStart_[i];
    if (!b->started_ && b->isActiveAndEnabled()) {
      b->started_ = true;
      startedAny = true;
      b->Start();
    }
  }
  if (!startedAny) return;
  std::erase_if(pendingStart_, [](const Behaviour* b) { return b->started_; });
  updating_.stale = fixedUpdating_.stale = true;
}

void Scene::runHook(Running& running, void (Behaviour::*hook)(), bool Behaviour::*lacks) {
  if (running.stale || running.shape != shapeVersion_) {
    running.at.clear();
    for (size_t i = 0; i < behaviours_.size(); ++i) {
      const Behaviour* b = behaviours_[i];
      if (b->started_ && !(b->*lacks) && b->isActiveAndEnabled()) running.at.push_back(i);
    }
    running.shape = shapeVersion_;
    running.stale = false;
  }
  // While the shape holds, every behaviour between two on the list would be passed over, and
  // behaviours_ only grows (what is destroyed goes at the frame's end). Once a hook moves the
  // shape, the walk goes on over every behaviour after the last one called, up to those that
  // joined during the walk.
  const uint64_t shape = shapeVersion_;
  const size_t count = behaviours_.size();
  size_t next = 0;
  auto call = [&](size_t i) {
    Behaviour* b = behaviours_[i];
    if (!b->started_ || (b->*lacks) || !b->isActiveAndEnabled()) return;
    (b->*hook)();
    if (b->*lacks) running.stale = true;
  };
  for (size_t i : running.at) {
    if (shapeVersion_ != shape) break;
    next = i + 1;
    call(i);
  }
  if (shapeVersion_ == shape) return;
  for (size_t i = next; i < count; ++i) call(i);
}

void Scene::fixedStep() {
  runHook(fixedUpdating_, &Behaviour::FixedUpdate, &Behaviour::noFixedUpdate_);
  physics_->step(clock_.fixedDeltaTime);
}

void Scene::Frame(float realDt) {
  clock_.advance(realDt);
  device_.advance(realDt);
  input_.beginFrame();
  if (inputSource_) inputSource_(input_);
  ui_->processPointer(input_);
  for (auto& hook : frameStartHooks_) hook();

  runPendingStarts();
  fixedAccumulator_ += clock_.deltaTime;
  int steps = 0;
  while (fixedAccumulator_ + kTimeEps >= clock_.fixedDeltaTime && steps < kMaxFixedStepsPerFrame) {
    fixedStep();
    fixedAccumulator_ -= clock_.fixedDeltaTime;
    ++steps;
  }
  if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0;  // a stall: drop the backlog
  runPendingStarts();

  runHook(updating_, &Behaviour::Update, &Behaviour::noUpdate_);

  scheduler_->resumeDue();
  scheduler_->runCallsDue();
  render_->simulate(clock_.deltaTime);
  processDestroys();
  if (reloadRequested_) {
    reloadRequested_ = false;
    reload();
  }
  log().flushIfDue();
}

void Scene::processDestroys() {
  if (destroys_.empty()) return;
  std::vector<GameObject*> now;
  for (auto it = destroys_.begin(); it != destroys_.end();) {
    if (clock_.time + kTimeEps >= it->due) { now.push_back(it->obj); it = destroys_.erase(it); }
    else ++it;
  }
  for (GameObject* o : now) destroyNow(o);
}

void Scene::destroyNow(GameObject* obj, bool deliverContactEnds) {
  // The object may already be gone as part of an earlier subtree.
  bool found = false;
  for (auto& o : objects_)
    if (o.get() == obj) { found = true; break; }
  if (!found || obj->destroyed_) return;
  ++shapeVersion_;

  bool wasActive = obj->activeInHierarchy();
  std::vector<GameObject*> subtree;
  collectSubtree(obj, subtree, false);
  obj->destroyed_ = true;  // inactive from here on: no hook below can bring it back
  ++shapeVersion_;
  if (wasActive) deactivateHooks(obj);
  // The subtree's contacts have ended; their partners hear of it now, while the colliders exist.
  std::vector<const Collider2D*> colliders;
  for (GameObject* g : subtree)
    for (auto& c : g->components_)
      if (auto* col = dynamic_cast<const Collider2D*>(c.get())) colliders.push_back(col);
  if (!colliders.empty()) {
    if (deliverContactEnds) physics_->deliverEndsOf(colliders);
    else physics_->dropEventsOf(colliders);
  }
  std::unordered_set<const void*> gone;
  for (GameObject* g : subtree) {
    g->destroyed_ = true;
    ++shapeVersion_;
    gone.insert(g);
    for (auto& c : g->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        if (b->awoken_) b->OnDestroy();
        gone.insert(b);
      }
      if (c->live_) { c->live_ = false; c->onDeactivated(); }
      c->onRemoved();
    }
  }
  if (obj->parent_) {
    auto& sib = obj->parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), obj), sib.end());
    obj->parent_ = nullptr;
    ++shapeVersion_;
  }
  // Everything still listed lives on an object that is live or in this subtree (earlier
  // subtrees left every list), so the subtree's mark tells what goes without a lookup.
  const auto goes = [](const GameObject* g) { return g->destroyed_; };
  std::erase_if(behaviours_, [&](const Behaviour* b) { return goes(b->gameObject()); });
  std::erase_if(pendingStart_, [&](const Behaviour* b) { return goes(b->gameObject()); });
  scheduler_->forget(gone);
  std::erase_if(destroys_, [&](const PendingDestroy& d) { return goes(d.obj); });
  std::erase_if(objects_, [&](const std::unique_ptr<GameObject>& o) { return goes(o.get()); });
}

void Scene::reload() {
  std::vector<GameObject*> roots;
  for (auto& o : objects_)
    if (!o->parent_ && !o->survives_) roots.push_back(o.get());
  // Every partner goes too, so no contact end is delivered.
  for (GameObject* r : roots) destroyNow(r, false);
  ui_->reset();
  loading_ = true;
  if (builder_) builder_(*this);
  loading_ = false;
  ++loadCount_;
  finishLoad();
}

}  // namespace platform
