/*
 * Turns the pattern's object about z and moves it onto the target every frame, which carries its
 * child spheres round at fixed local places.
 */
#include "enemies/orbits.h"

#include "enemies/hazard_rules.h"

namespace hazard {

void Orbit::Awake() {
  for (int k = 0; k < motion_.spheres; ++k) sphere[k] = gameObject()->child(k);
  speed_multiplier = motion_.speed_multiplier;
}

void Orbit::OnEnable() {
  transform().setPosition(target(*this)->transform.position());
  for (int k = 0; k < motion_.spheres; ++k) sphere[k]->transform.localPosition = motion_.places[k];
}

void Orbit::Update() {
  bool swings = motion_.dt > 0;
  // A dt above 0 selects the swing, and degreesPerFrame is then ignored.
  turnZ(gameObject(), swings ? swingStep(t, motion_.dt, motion_.k, speed_multiplier) : motion_.degreesPerFrame);
  transform().setPosition(target(*this)->transform.position());
}

}  // namespace hazard
