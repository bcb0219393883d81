// The scene's table of live objects, by slot and generation. A slot's generation moves on when
// its object is freed, so an id taken earlier stops resolving instead of reaching freed memory.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class GameObject;

// Names one object for as long as it lives; generation 0 names nothing.
struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  friend bool operator==(ObjectId, ObjectId) = default;
};

// Shared with every handle, so handles stay safe after the scene itself is gone (a service
// callback delivered during a test's teardown resolves to null).
class ObjectTable : public std::enable_shared_from_this<ObjectTable> {
 public:
  ObjectId add(GameObject* obj);
  // The object of `id` is being freed: its slot goes to a later object with a new generation.
  void remove(ObjectId id);
  GameObject* resolve(ObjectId id) const {
    if (id.index >= slots_.size()) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.obj : nullptr;
  }
  size_t liveCount() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    GameObject* obj = nullptr;
    uint32_t generation = 0;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace platform
