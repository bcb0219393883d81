/*
 * Moves two cubes by opposite steps and chooses the next step from the left cube alone.
 */
#include "enemies/hazard_rules.h"

namespace hazard {

void closingPairStep(platform::GameObject* cube_negetive, platform::GameObject* cube_positive, platform::Vec3& move,
                     float vClose, float vOpen) {
  platform::Transform& n = cube_negetive->transform;
  platform::Transform& p = cube_positive->transform;
  n.setPosition(n.position() + move);
  p.setPosition(p.position() - move);
  float x = n.position().x;
  float s = n.localScale.x;
  // With W 5 and width 2, closing ends once x passes -1 and opening once it drops below -4.
  if (x > -s / 2) move = {-vOpen, 0, 0};
  if (x < s / 2 - W()) move = {vClose, 0, 0};
}

}  // namespace hazard
