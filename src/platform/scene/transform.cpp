#include "platform/scene/transform.h"

#include "platform/scene/game_object.h"

namespace platform {

Transform* Transform::parent() const {
  GameObject* p = go_ ? go_->parent() : nullptr;
  return p ? &p->transform : nullptr;
}

// Position, rotation and scale in one walk down from the root, each level's worked out once and
// by the same arithmetic as position(), rotation() and lossyScale() alone; asking for them one
// at a time at every level grew with the square of the depth.
Transform::Placement Transform::placement() const {
  const Transform* p = parent();
  if (!p) return {localPosition, localRotation, localScale};
  Placement w = p->placement();
  w.position = w.position + w.rotation * Vec3::scale(w.scale, localPosition);
  w.rotation = (w.rotation * localRotation).normalized();
  w.scale = Vec3::scale(w.scale, localScale);
  return w;
}

Vec3 Transform::position() const {
  const Transform* p = parent();
  return p ? p->transformPoint(localPosition) : localPosition;
}

void Transform::setPosition(Vec3 world) {
  const Transform* p = parent();
  localPosition = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  const Transform* p = parent();
  return p ? (p->rotation() * localRotation).normalized() : localRotation;
}

void Transform::setRotation(Quat world) {
  const Transform* p = parent();
  localRotation = p ? (p->rotation().inverse() * world).normalized() : world;
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parent();
  return p ? Vec3::scale(p->lossyScale(), localScale) : localScale;
}

Vec3 Transform::transformPoint(Vec3 local) const {
  const Placement w = placement();
  return w.position + w.rotation * Vec3::scale(w.scale, local);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  const Placement w = placement();
  Vec3 d = w.rotation.inverse() * (world - w.position);
  Vec3 s = w.scale;
  return {s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
}

}  // namespace platform
