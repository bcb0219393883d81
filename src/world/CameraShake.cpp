/*
 * Moves the camera by a fresh random offset from the rest position captured on enable, each frame
 * until the shared countdown runs out, then puts it back.
 */
#include "world/CameraShake.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

void CameraShake::Awake() {
  if (!camTransform) camTransform = &transform();
}

void CameraShake::OnEnable() { originalPos = camTransform->localPosition; }

void CameraShake::Update() {
  if (shakeDuration > 0) {
    camTransform->localPosition = originalPos + scene().random().insideUnitSphere() * shakeAmount;
    shakeDuration = shakeDuration - scene().time().deltaTime * decreaseFactor;
  } else {
    shakeDuration = 0;
    camTransform->localPosition = originalPos;
  }
}
