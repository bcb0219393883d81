/*
 * Moves cubes by a fixed step each frame and sends those past the far edge back. The row shifts a
 * cube by a set distance, while the diagonals put it back exactly on its starting corner. Awake
 * must run before OnEnable in both, because the placing uses the sizes and cubes it stores.
 */
#include "enemies/conveyors.h"

#include "enemies/hazard_rules.h"

namespace hazard {

void RowConveyor::Awake() {
  for (int k = 0; k < spacing_.cubes; ++k) cube_[k] = gameObject()->child(k);
  x = 2 * W(*this);
}

void RowConveyor::OnEnable() {
  transform().setPosition({0, drawRow(*this, 2, 7), 0});
  // With three cubes and divisor 3 they land at -x/3, 0 and x/3; with two and divisor 4, at -x/4
  // and x/4.
  for (int k = 0; k < spacing_.cubes; ++k) cube_[k]->transform.localPosition = {spacing_.places[k] * x / spacing_.divisor, 0, 0};
}

void RowConveyor::Update() {
  for (int k = 0; k < spacing_.cubes; ++k) cube_[k]->transform.setPosition(cube_[k]->transform.position() + move);
  float s1 = cube_[0]->transform.localScale.x;
  for (int k = 0; k < spacing_.cubes; ++k) {
    platform::Transform& c = cube_[k]->transform;
    // A cube as wide as cube_1 leaves at W + s1/2 and lands with its centre about on the left
    // edge, -W. Subtracting, rather than assigning a position, keeps the overshoot.
    if (c.position().x > W(*this) + c.localScale.x / 2) c.localPosition.x -= x + s1 / 2;
  }
}

void DiagonalConveyor::Awake() {
  cube1 = gameObject()->child(0);
  cube2 = gameObject()->child(1);
  cube3 = gameObject()->child(2);
  cube4 = gameObject()->child(3);
  sh = H();
  sw = W(*this);
  // A hundredth of the half-screen per frame, so a crossing takes the same time on any screen.
  rd = {sw / 100, dy_ * sh / 100, 0};
  ld = {-sw / 100, dy_ * sh / 100, 0};
}

void DiagonalConveyor::OnEnable() {
  cube1->transform.setPosition(leftCorner());
  cube2->transform.setPosition({0, 0, 0});
  cube3->transform.setPosition(rightCorner());
  cube4->transform.setPosition({0, 0, 0});
}

void DiagonalConveyor::Update() {
  pinTarget(*this, {0, -6, 0});
  for (platform::GameObject* c : {cube1, cube2}) {
    c->transform.setPosition(c->transform.position() + rd);
    // Going back to the exact corner resets y together with x, so rounding errors do not pile up
    // from one crossing to the next.
    if (c->transform.position().x > sw + 0.5f) c->transform.setPosition(leftCorner());
  }
  for (platform::GameObject* c : {cube3, cube4}) {
    c->transform.setPosition(c->transform.position() + ld);
    if (c->transform.position().x < -sw - 0.5f) c->transform.setPosition(rightCorner());
  }
}

}  // namespace hazard
