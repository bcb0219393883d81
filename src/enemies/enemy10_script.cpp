/*
 * Carries four spheres round the target by turning their parent a constant amount each frame; the
 * spheres themselves never move within it.
 */
#include "enemies/enemy10_script.h"

#include "enemies/hazard_rules.h"

void enemy10_script::Awake() {
  sphere1 = gameObject()->child(0);
  sphere2 = gameObject()->child(1);
  sphere3 = gameObject()->child(2);
  sphere4 = gameObject()->child(3);
}

void enemy10_script::OnEnable() {
  transform().setPosition(hazard::target(*this)->transform.position());
  // The ring's angle belongs to this object, so placing the spheres keeps it.
  sphere1->transform.localPosition = {3.5f, 0, 0};
  // Each sphere sits 3.5 out along its own half-axis, which spaces them a quarter turn apart.
  sphere2->transform.localPosition = {0, 3.5f, 0};
  sphere3->transform.localPosition = {-3.5f, 0, 0};
  sphere4->transform.localPosition = {0, -3.5f, 0};
}

void enemy10_script::Update() {
  hazard::turnZ(gameObject(), 1);
  // Copied again every frame so that the ring stays centred on a target that moves.
  transform().setPosition(hazard::target(*this)->transform.position());
}
