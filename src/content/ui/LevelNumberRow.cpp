/*
 * Places and sizes WorldNoImage by whether LevelNoImage is active, again on every update, so a
 * switch while shown is followed.
 */
#include "content/ui/LevelNumberRow.h"

#include "platform/scene/game_object.h"
#include "platform/ui/rect_transform.h"

void LevelNumberRow::Fit() {
  if (!WorldNoImage || !LevelNoImage) return;
  auto* rt = WorldNoImage->GetComponent<platform::RectTransform>();
  if (!rt) return;
  if (LevelNoImage->activeSelf()) {
    rt->anchoredPosition = {-150, 0};
    rt->sizeDelta = {150, 192};
  } else {
    rt->anchoredPosition = {0, 0};
    rt->sizeDelta = {360, 225};
  }
}
