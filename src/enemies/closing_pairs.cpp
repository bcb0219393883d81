/*
 * Runs a pair of cubes on one shared step, added to the left cube and subtracted from the right,
 * with only the left one handed to the turning test. The composite has no update of its own and
 * merely places its pairs on activation.
 */
#include "enemies/closing_pairs.h"

#include "enemies/hazard_rules.h"

namespace hazard {

void ClosingPair::Awake() {
  cube_negetive = gameObject()->child(0);
  cube_positive = gameObject()->child(1);
}

void ClosingPair::OnEnable() {
  // A pair under a composite skips this, since a world position set here could replace the height
  // ClosingPairs gives it.
  if (motion_.ownRow) transform().setPosition({0, drawRow(*this, 2, 7), 0});
}

void ClosingPair::Update() {
  platform::Transform& n = cube_negetive->transform;
  platform::Transform& p = cube_positive->transform;
  n.setPosition(n.position() + move);
  // Nothing tests this cube, so it stays a mirror image only while both start at equal distances
  // from the centre.
  p.setPosition(p.position() - move);
  // Its room is the left half: from the screen edge to the centre line.
  bounce(n.position().x, n.localScale.x, -W(*this), 0, move, {-motion_.vOpen, 0, 0}, {motion_.vClose, 0, 0});
}

void ClosingPairs::Awake() {
  set1 = gameObject()->child(0);
  set2 = gameObject()->child(1);
}

void ClosingPairs::OnEnable() {
  pos1 = platform::freshRange(scene().tickCountMs(), 3, 6);
  transform().setPosition({0, static_cast<float>(pos1), 0});
  set1->transform.localPosition = {0, rows_.set1, 0};
  set2->transform.localPosition = {0, rows_.set2, 0};
  for (platform::GameObject* set : {set1, set2}) {
    set->child(0)->transform.localPosition = {0, 0, 0};
    set->child(1)->transform.localPosition = {0, 0, 0};
  }
}

}  // namespace hazard
