/*
 * Keeps an object's activity, place in the tree and components in step with its scene. An object
 * counts as active when it is no template and neither it nor an ancestor is switched off or
 * destroyed. SetActive, SetParent and attach advance the scene's shapeVersion_, which makes cached
 * activity stale; the first two then notify the scene only if the effective state flipped.
 */
#include "platform/scene/game_object.h"

#include <algorithm>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"

namespace platform {

Transform& Component::transform() { return go_->transform; }
const Transform& Component::transform() const { return go_->transform; }
Scene& Component::scene() const { return go_->scene(); }

GameObject::GameObject(Scene& scene, std::string n)
    : name(std::move(n)), scene_(&scene), shapeVersion_(&scene.shapeVersion_), id_(scene.objectTable_->add(this)) {
  transform.go_ = this;
}

// From here on a Ref still holding this id resolves to null.
GameObject::~GameObject() { scene_->objectTable_->remove(id_); }

std::shared_ptr<const ObjectTable> GameObject::objectTable() const { return scene_->objectTable_; }

// Every frame asks this of every behaviour, several times; the answer only changes with the
// scene's shape, so it is kept until that moves.
bool GameObject::computeActiveInHierarchy() const {
  bool active = !isTemplate_;
  for (const GameObject* g = this; g && active; g = g->parent_)
    if (!g->activeSelf_ || g->destroyed_) active = false;
  activeCached_ = active;
  activeVersion_ = scene_->shapeVersion_;
  return active;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the flag changes, and the version moves before the second read, which would
  // otherwise return this cached answer. Under an inactive parent both are false, so the scene
  // hears nothing.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  ++scene_->shapeVersion_;
  bool now = activeInHierarchy();
  if (was != now) scene_->onActiveChanged(this, now);
}

const GameObject* GameObject::Find(std::string_view childName) const {
  for (auto* c : children_)
    if (c->name == childName) return c;
  return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  // World values must be taken while the old parent still applies.
  Vec3 pos = transform.position();
  Quat rot = transform.rotation();
  Vec3 scale = transform.lossyScale();
  bool was = activeInHierarchy();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = newParent;
  ++scene_->shapeVersion_;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    transform.setPosition(pos);
    transform.setRotation(rot);
    Vec3 ps = parent_ ? parent_->transform.lossyScale() : Vec3::one();
    // World scale 6 under a parent scaled 2 gives local 3; where the parent's axis is 0, the world
    // scale is used undivided.
    transform.localScale = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                            ps.z != 0 ? scale.z / ps.z : scale.z};
  }
  bool now = activeInHierarchy();
  if (was != now) scene_->onActiveChanged(this, now);
}

void GameObject::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->go_ = this;
  components_.push_back(std::move(c));
  lookups_.fill({});  // a lookup that found nothing may find the new one
  ++scene_->shapeVersion_;
  if (!isTemplate_) scene_->registerComponent(raw);
}

}  // namespace platform
