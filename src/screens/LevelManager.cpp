/*
 * Lays out the level select screen from the saved level whenever it is enabled, and lets play
 * begin when a button is pressed. OnEnable reloads the progress before SetLevelMenuButtons reads
 * it, which splits the level into a world and a place in that world and sets the buttons to match.
 * A press readies the ball's state and deactivates this object, and closing the screen turns the
 * sound back up.
 */
#include "screens/LevelManager.h"

#include <string>

#include "ads/AdInitialize.h"
#include "ball/Ball_player.h"
#include "levelflow/GlobalVariables.h"
#include "platform/core/event_sink.h"
#include "platform/audio/mixer.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

using platform::GameObject;

namespace {

void setChildActive(GameObject* parent, const char* name, bool on) {
  if (GameObject* c = parent->Find(name)) c->SetActive(on);
}

void setInteractable(GameObject* g, bool on) {
  if (auto* b = g->GetComponent<platform::Button>()) b->interactable = on;
}

// A missing object, a missing image or an index past the end leaves the current sprite in place,
// so callers can pass the result of Find unchecked.
void setImage(GameObject* g, const std::vector<platform::SpritePtr>& sprites, size_t index) {
  auto* img = g ? g->GetComponent<platform::Image>() : nullptr;
  if (img && index < sprites.size()) img->sprite = sprites[index];
}

}  // namespace

void LevelManager::OnEnable() {
  // The progress file is the truth here: the controller may have raised and saved the level
  // since this screen was last shown.
  GlobalVariables::Load(scene().device().dataDir);
  SetLevelMenuButtons();
  if (GlobalVariables::deviceIsIpad) {
    // Tablets are short and wide: the title would push the bottom row off the screen.
    if (Title) Title->SetActive(false);
    if (WorldButtonHolder) {
      if (auto* rt = WorldButtonHolder->GetComponent<platform::RectTransform>())
        rt->anchoredPosition.y += 75;
      else
        WorldButtonHolder->transform.localPosition.y += 75;
    }
  }
  scene().log().line(std::string("Ipad") + (GlobalVariables::deviceIsIpad ? "True" : "False"));
  platform::events().emit("\"ev\":\"panel\",\"name\":\"level_select\"");
}

void LevelManager::OnDisable() {
  // A restart mutes the game before reloading; play resumes with sound once this screen closes.
  scene().audio().listenerVolume = 1;
}

void LevelManager::SetLevelMenuButtons() {
  const int L = GlobalVariables::level;
  // Both values count from 0, with five levels to a world: level 13 gives w = 12 / 5 = 2 and k =
  // 12 % 5 = 2, the third level of the third world.
  const int w = (L - 1) / 5;
  const int k = (L - 1) % 5;
  scene().log().line("World No = " + std::to_string(w));
  scene().log().line("Level No = " + std::to_string(k));

  // Level 40 still gives w = 7, the last world; from level 41 on w is at least 8, so every world
  // is cleared and the endless button appears.
  if (w >= 8) {
    for (GameObject* b : WorldButtons) SetCompleteParameters(b);
    if (WorldFreeFallButton) WorldFreeFallButton->SetActive(true);
    return;
  }
  for (int i = 0; i < static_cast<int>(WorldButtons.size()); ++i) {
    GameObject* b = WorldButtons[i];
    if (!b) continue;
    if (i < w) {
      SetCompleteParameters(b);
    } else if (i == w) {
      // Only the world being played gets its open face and can be pressed. Each badge is set
      // explicitly, because the same button may have shown another state before.
      setImage(b, UnlockedLevelSprites, static_cast<size_t>(w));
      setInteractable(b, true);
      setChildActive(b, "ClearedImage", false);
      setChildActive(b, "LockImage", false);
      setChildActive(b, "WorldNumber", true);
      setChildActive(b, "LevelNumber", true);
      // The number sprites are indexed from 1 here, so level 13 with k = 2 takes entry 3.
      setImage(b->Find("LevelNumber"), LevelNumberSprites, static_cast<size_t>(k) + 1);
    }
    // Later worlds keep the locked look the scene gave them.
  }
}

void LevelManager::SetCompleteParameters(GameObject* G) {
  // The loop for w >= 8 passes its buttons on unchecked, so an empty slot has to be dropped here.
  if (!G) return;
  setInteractable(G, false);
  setChildActive(G, "ClearedImage", true);
  setChildActive(G, "LockImage", false);
  setChildActive(G, "WorldNumber", false);
  setChildActive(G, "LevelNumber", false);
}

void LevelManager::OnWorldButtonPress() {
  if (AdInitialize::_instance) AdInitialize::_instance->ShowBannerAd();
  if (ball_player) {
    ball_player->game_started = 0;
    scene().log().line("Game Started Value is : " + std::to_string(ball_player->game_started));
  }
  gameObject()->SetActive(false);
}
