// A new target, star or hazard pattern springs into view instead of appearing in one frame. Only
// the drawing grows (the renderers' display scale): where the rules put it, and its colliders,
// are there from the first frame.
#pragma once
#include <vector>

#include "platform/scene/behaviour.h"

namespace platform {
class MeshRenderer;
class SpriteRenderer;
}  // namespace platform

class PopIn : public platform::Cloneable<PopIn, platform::Behaviour> {
 public:
  float seconds = 0.22f;
  float from = 0.35f;  // drawn size at the first frame, as a share of its own

  // Drawn size after `t` of `seconds`: from `from` past 1 (a little overshoot) and back to 1.
  static float sizeAt(float t, float seconds, float from);
  void OnEnable() override;
  void Update() override;

 private:
  void apply(float s);
  std::vector<platform::MeshRenderer*> meshes_;
  std::vector<platform::SpriteRenderer*> sprites_;
  float age_ = 0;
  bool running_ = false;
};
