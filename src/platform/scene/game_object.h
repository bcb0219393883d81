// A scene object: name, tag, active flag, place in the hierarchy, transform and components.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/object_table.h"
#include "platform/scene/transform.h"

namespace platform {

class Scene;

// A walk over owned objects that hands out pointers to const.
template <class T>
class ConstView {
 public:
  using Holder = std::vector<std::unique_ptr<T>>;
  class Iterator {
   public:
    explicit Iterator(typename Holder::const_iterator at) : at_(at) {}
    const T* operator*() const { return at_->get(); }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator==(const Iterator&) const = default;

   private:
    typename Holder::const_iterator at_;
  };
  explicit ConstView(const Holder& held) : held_(held) {}
  Iterator begin() const { return Iterator(held_.begin()); }
  Iterator end() const { return Iterator(held_.end()); }
  size_t size() const { return held_.size(); }
  bool empty() const { return held_.empty(); }

 private:
  const Holder& held_;
};

class GameObject {
 public:
  std::string name;
  std::string tag = "Untagged";
  Transform transform;

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  Scene& scene() const { return *scene_; }
  // The id under which Ref<T> finds this object while it lives.
  ObjectId id() const { return id_; }
  std::shared_ptr<const ObjectTable> objectTable() const;

  // Activation. Hooks of the subtree run at once: OnEnable parent first, children in index order.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const {
    return activeVersion_ == *shapeVersion_ ? activeCached_ : computeActiveInHierarchy();
  }
  void SetActive(bool active);

  // Hierarchy.
  GameObject* parent() { return parent_; }
  const GameObject* parent() const { return parent_; }
  size_t childCount() const { return children_.size(); }
  GameObject* child(size_t index) { return index < children_.size() ? children_[index] : nullptr; }
  const GameObject* child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  // Direct child by name.
  GameObject* Find(std::string_view childName) { return const_cast<GameObject*>(std::as_const(*this).Find(childName)); }
  const GameObject* Find(std::string_view childName) const;
  // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  bool isTemplate() const { return isTemplate_; }
  bool destroyed() const { return destroyed_; }
  bool survivesReload() const { return survives_; }
  bool CompareTag(std::string_view t) const { return tag == t; }

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  // Lookups come in const and non-const pairs: a const object hands out const components only.
  template <class T>
  const T* GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (const Lookup& l : lookups_)
      if (l.type == type) return static_cast<const T*>(l.found);
    const T* found = nullptr;
    for (auto& c : components_)
      if ((found = dynamic_cast<const T*>(c.get()))) break;
    remember(type, found);
    return found;
  }
  template <class T>
  T* GetComponent() {
    return const_cast<T*>(std::as_const(*this).template GetComponent<T>());
  }
  template <class T>
  std::vector<const T*> GetComponents() const {
    std::vector<const T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<const T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  std::vector<T*> GetComponents() {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  const T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInParent() {
    return const_cast<T*>(std::as_const(*this).template GetComponentInParent<T>());
  }
  // This object first, then its descendants depth first.
  template <class T>
  const T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (const GameObject* c : children_)
      if (auto* t = c->GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren() {
    return const_cast<T*>(std::as_const(*this).template GetComponentInChildren<T>());
  }
  // Every component and every child, in order; a const object hands out const ones only.
  const std::vector<std::unique_ptr<Component>>& components() { return components_; }
  ConstView<Component> components() const { return ConstView<Component>(components_); }
  std::span<GameObject* const> children() { return children_; }
  std::span<const GameObject* const> children() const { return {children_.data(), children_.size()}; }

 private:
  friend class Scene;
  GameObject(Scene& scene, std::string name);
  void attach(std::unique_ptr<Component> c);

  // The answers of the last few GetComponent lookups (null ones too), because the UI and the
  // physics ask every frame and a failed dynamic_cast compares type names. Components are only
  // ever added, so an answer stays true until the next one is attached.
  struct Lookup {
    const std::type_info* type = nullptr;
    const void* found = nullptr;
  };
  void remember(const std::type_info* type, const void* found) const {
    lookups_[nextLookup_] = {type, found};
    nextLookup_ = (nextLookup_ + 1) % lookups_.size();
  }
  mutable std::array<Lookup, 6> lookups_{};
  mutable size_t nextLookup_ = 0;

  bool computeActiveInHierarchy() const;

  Scene* scene_;
  // activeInHierarchy's last answer and the scene shape it was given for (next to scene_: every
  // behaviour's object is asked several times a frame): anything that changes activeSelf_,
  // destroyed_, isTemplate_ or a parent_ moves the scene's shapeVersion_.
  const uint64_t* shapeVersion_;
  mutable uint64_t activeVersion_ = ~uint64_t{0};
  mutable bool activeCached_ = false;
  ObjectId id_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool isTemplate_ = false;
  bool destroyed_ = false;
  bool survives_ = false;
};

}  // namespace platform
