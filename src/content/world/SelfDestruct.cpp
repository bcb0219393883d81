/*
 * Schedules the removal once at Start, so it needs no Update.
 */
#include "content/world/SelfDestruct.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

void SelfDestruct::Start() { scene().Destroy(gameObject(), lifetime); }
