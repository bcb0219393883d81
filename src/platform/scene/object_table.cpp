#include "platform/scene/object_table.h"

namespace platform {

ObjectId ObjectTable::add(GameObject* obj) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({nullptr, 1});
  }
  Slot& s = slots_[index];
  s.obj = obj;
  return {index, s.generation};
}

void ObjectTable::remove(ObjectId id) {
  if (resolve(id) == nullptr) return;
  Slot& s = slots_[id.index];
  s.obj = nullptr;
  // Skips 0 when the counter wraps, so a default id never matches a live slot.
  if (++s.generation == 0) s.generation = 1;
  free_.push_back(id.index);
}

}  // namespace platform
