/*
 * Sends two pairs of cubes down crossing diagonals and returns each to its top corner once it is
 * past the opposite side. The screen size is read once in Awake, which must run before OnEnable
 * uses it for the corners.
 */
#include "enemies/enemy29_script.h"

#include "enemies/hazard_rules.h"

void enemy29_script::Awake() {
  cube1 = gameObject()->child(0);
  cube2 = gameObject()->child(1);
  cube3 = gameObject()->child(2);
  cube4 = gameObject()->child(3);
  sh = hazard::H();
  sw = hazard::W();
  // A hundredth of the half-screen per frame, so a crossing takes the same time on any screen.
  rd = {sw / 100, -sh / 100, 0};
  ld = {-sw / 100, -sh / 100, 0};
}

void enemy29_script::OnEnable() {
  cube1->transform.setPosition({-sw, sh, 0});
  // Starting at the centre puts this cube about half a crossing ahead of cube1, so the two follow
  // each other.
  cube2->transform.setPosition({0, 0, 0});
  cube3->transform.setPosition({sw, sh, 0});
  cube4->transform.setPosition({0, 0, 0});
}

void enemy29_script::Update() {
  hazard::target(*this)->transform.setPosition({0, -6, 0});
  const platform::Vec3 left{-sw, sh, 0};
  const platform::Vec3 right{sw, sh, 0};
  for (platform::GameObject* c : {cube1, cube2}) {
    c->transform.setPosition(c->transform.position() + rd);
    // Only x is tested, as y advances in proportion. With sw at 5 the step is 0.05, so the 0.5
    // margin adds about 10 frames to a crossing of 200.
    if (c->transform.position().x > sw + 0.5f) c->transform.setPosition(left);
  }
  for (platform::GameObject* c : {cube3, cube4}) {
    c->transform.setPosition(c->transform.position() + ld);
    if (c->transform.position().x < -sw - 0.5f) c->transform.setPosition(right);
  }
}
