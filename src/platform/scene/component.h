// Base of everything attached to a GameObject: behaviours, bodies, renderers, UI elements.
#pragma once
#include <memory>

#include "platform/scene/transform.h"

namespace platform {

class GameObject;
class Transform;
class Scene;

class Component {
 public:
  Component() = default;
  Component(const Component&) : go_(nullptr) {}  // a copy belongs to no object until attached
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  GameObject* gameObject() const { return go_; }
  Transform& transform();
  const Transform& transform() const;
  Scene& scene() const;

  // Deep copy for spawning templates; implemented by Cloneable<>.
  virtual std::unique_ptr<Component> clone() const = 0;

  // Runtime-side notifications for platform components (bodies, sources, renderers).
  // Called when the owning object becomes active or inactive in the hierarchy of a live scene,
  // and once when the component is removed for good.
  virtual void onAttached() {}   // attached to an object of the live scene (not a template)
  virtual void onActivated() {}
  virtual void onDeactivated() {}
  virtual void onRemoved() {}

 protected:
  bool isLive() const { return live_; }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* go_ = nullptr;
  bool live_ = false;  // onActivated delivered and no onDeactivated since
};

// CRTP helper: copy-constructs the derived type for clone().
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace platform
