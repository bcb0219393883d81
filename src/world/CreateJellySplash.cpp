/*
 * Start finds the theme object through its tag, and each particle collision then clones one of
 * four splash templates at every hit point in front of the play plane. Walls and the screen have
 * separate template sets, and objects with other tags get no splash.
 */
#include "world/CreateJellySplash.h"

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "world/background_update.h"

using platform::GameObject;

void CreateJellySplash::Start() {
  bu = scene().FindWithTag("Environment")->GetComponent<background_update>();
  collisionEvents.clear();
  scene().log().line("Start of particle collision");
}

void CreateJellySplash::OnParticleCollision(GameObject* other) {
  scene().log().line("Collision ho gelu");
  gameObject()->GetComponent<platform::ParticleSystem>()->GetCollisionEvents(other, collisionEvents);

  GameObject* const wallSplashes[4] = {Splash1, Splash2, Splash3, Splash4};
  GameObject* const screenSplashes[4] = {ScreenSplash1, ScreenSplash2, ScreenSplash3, ScreenSplash4};

  for (size_t i = 0; i < collisionEvents.size(); ++i) {
    platform::Vec3 at = collisionEvents[i].intersection;
    // Only hits on the camera's side of the play plane leave a splash; a NaN z fails this too.
    if (!(at.z < 0)) continue;
    // Even a hit on an object with neither tag uses up one draw, so moving this line would change
    // the random sequence.
    int k = scene().random().range(0, 4);  // drawn before the tag is looked at

    if (other->tag == "Wall") {
      scene().log().line("Inside Wall collision for particles");
      GameObject* tmpl = wallSplashes[k];
      // The template is moved first because the copy is placed at its resulting world position.
      tmpl->transform.localPosition = at;
      GameObject* copy = scene().Instantiate(tmpl, tmpl->transform.position(), tmpl->transform.rotation());
      copy->SetParent(other, true);
      // Set after SetParent, so the scale of 1 is relative to the wall.
      copy->transform.localScale = {1, 1, 1};
      copy->GetComponentInChildren<platform::ParticleSystem>()->startColor = bu->cubeColor;
    } else if (other->tag == "Screen") {
      GameObject* tmpl = screenSplashes[k];
      tmpl->transform.localPosition = at;
      GameObject* copy = scene().Instantiate(tmpl, tmpl->transform.position(), tmpl->transform.rotation());
      copy->GetComponentInChildren<platform::ParticleSystem>()->startColor = bu->cubeColor;
    }
  }
}
