// Position, rotation and scale of a GameObject, local to its parent, with world-space helpers.
#pragma once
#include "platform/core/math.h"

namespace platform {

class GameObject;

class Transform {
 public:
  Vec3 localPosition{};
  Quat localRotation{};
  Vec3 localScale{1, 1, 1};

  GameObject* gameObject() const { return go_; }
  Transform* parent() const;

  Vec3 position() const;               // world position
  void setPosition(Vec3 world);
  Quat rotation() const;               // world rotation
  void setRotation(Quat world);
  Vec3 lossyScale() const;             // world scale, ignoring skew from rotated parents
  Vec3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void setLocalEulerAngles(Vec3 e) { localRotation = Quat::euler(e); }
  Vec3 eulerAngles() const { return rotation().eulerAngles(); }

  // Turns by Euler angles (degrees) about the object's own axes.
  void Rotate(Vec3 eulerDeg) { localRotation = (localRotation * Quat::euler(eulerDeg)).normalized(); }
  void Rotate(float x, float y, float z) { Rotate(Vec3{x, y, z}); }
  void Translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }

  Vec3 transformPoint(Vec3 local) const;         // local point to world
  Vec3 inverseTransformPoint(Vec3 world) const;  // world point to local

  // World position, rotation and scale at once, equal to position(), rotation() and lossyScale():
  // one walk up the parents instead of one for each.
  struct Placement {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  Placement placement() const;

 private:
  friend class GameObject;
  GameObject* go_ = nullptr;
};

}  // namespace platform
