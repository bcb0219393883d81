/*
 * Deactivates the object it sits on; nothing here turns it back on.
 */
#include "screens/DisableGameObject.h"

#include "platform/scene/game_object.h"

void DisableGameObject::DisableObject() { gameObject()->SetActive(false); }
