// While the jelly draws the ball in, the ball is drawn just behind the jelly's near side and a
// little smaller the deeper it goes, so it reads as sinking into the gel rather than sitting in
// front of it. Only the drawing moves: the ball's position and collider are the rules'.
#pragma once
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace platform {
class MeshRenderer;
}  // namespace platform

class Ball_player;

class SinkIn : public platform::Cloneable<SinkIn, platform::Behaviour> {
 public:
  float behind = 0.08f;  // world units beyond the ball's own depth: enough to sort under the jelly's skin
  float shrink = 0.16f;  // share of its size the ball loses at the jelly's centre

  // Drawn size at `depth` (0 touching the jelly's edge, 1 at its centre).
  static float sizeAt(float depth, float shrink);
  void Start() override;
  void Update() override;

 private:
  platform::Ref<Ball_player> ball_;
  std::vector<platform::MeshRenderer*> meshes_;
};
