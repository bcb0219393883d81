// Ref<T>: a reference to a scene object, or to a component or transform of one, that is held
// across frames. It resolves to null once the object has been freed (the end of the frame of
// its destroy, or the scene's own end), where a plain pointer would reach freed memory.
//
//   Ref<GameObject> target = hit->gameObject();   // from a plain pointer, at any time
//   if (GameObject* t = target) t->SetActive(false);
//   target->SetActive(false);                      // fine where the object cannot be gone
//
// Between a Destroy and the end of that frame the object still exists and still resolves.
#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/scene/game_object.h"
#include "platform/scene/object_table.h"

namespace platform {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): `ref = nullptr` reads as with a pointer
  // Implicit, so that a builder assigns fields as it would pointers.
  Ref(T* p) { reset(p); }  // NOLINT(google-explicit-constructor)
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : table_(o.table_), id_(o.id_), ptr_(o.ptr_) {}  // NOLINT(google-explicit-constructor)

  Ref& operator=(T* p) {
    reset(p);
    return *this;
  }

  // The object, or null once it has been freed (or when the ref was never set).
  T* get() const { return table_ && table_->resolve(id_) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }  // NOLINT(google-explicit-constructor)

  // The id of the object the ref names, live or not.
  ObjectId id() const { return id_; }

 private:
  template <class U>
  friend class Ref;

  void reset(T* p) {
    ptr_ = p;
    const GameObject* go = nullptr;
    if (p) {
      if constexpr (std::is_base_of_v<GameObject, T>) go = p;
      else go = p->gameObject();
    }
    if (go) {
      table_ = go->objectTable();
      id_ = go->id();
    } else {
      table_.reset();
      id_ = {};
      ptr_ = nullptr;
    }
  }

  std::shared_ptr<const ObjectTable> table_;
  ObjectId id_;
  T* ptr_ = nullptr;
};

}  // namespace platform
