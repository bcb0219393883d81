/*
 * Builds a hidden text panel and, while it is shown, rewrites its text on each update from the
 * scene, the controller and the global progress values. The component sits on the canvas root and
 * toggles only the child panel. Its visible_ flag and the panel's active state both start off and
 * change together on the debug key.
 */
#include "content/debug/DebugOverlay.h"

#include <cstdio>
#include <string>

#include "ball/Ball_player.h"
#include "levelflow/Game_Controller.h"
#include "levelflow/GlobalVariables.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

void DebugOverlay::Update() {
  platform::Scene& s = scene();
  if (s.input().debugKeyDown) {
    visible_ = !visible_;
    label->gameObject()->SetActive(visible_);
  }
  float dt = s.time().unscaledDeltaTime;
  // A running average, kept up while hidden so the figure has settled by the time it is shown; a
  // zero delta is skipped because it would divide by zero. From 30, a frame of 1/60 s gives 27 + 6
  // = 33.
  if (dt > 0) fps_ = fps_ * 0.9f + (1.0f / dt) * 0.1f;
  if (!visible_) return;

  size_t objects = 0, active = 0;
  for (auto& o : s.objects()) {
    if (o->isTemplate()) continue;
    ++objects;
    active += o->activeInHierarchy();
  }
  // Stays -1 when no child is active; if several are, the highest index wins.
  int pattern = -1;
  if (gc && gc->enemy1)
    for (size_t i = 0; i < gc->enemy1->childCount(); ++i)
      if (gc->enemy1->child(i)->activeSelf()) pattern = int(i);
  Ball_player* ball = gc ? gc->ball_player : nullptr;
  char buf[512];
  std::snprintf(buf, sizeof buf,
                "fps %.0f  frame %llu\nobjects %zu (%zu active)  sequences %zu\n"
                "ball state %d  cube %d/%d  gravity %.1f\npattern %d  level %d  score %d  stars %d",
                fps_, static_cast<unsigned long long>(s.time().frameCount), objects, active, s.runningRoutines(),
                ball ? ball->game_started : 0, ball ? ball->cube : 0, gc ? gc->cube_to_cross_level : 0,
                ball ? ball->gravity : 0.0f, pattern, GlobalVariables::level, GlobalVariables::score,
                GlobalVariables::stars);
  label->text = buf;
}

DebugOverlay* buildDebugOverlay(platform::Scene& scene, Game_Controller* gc) {
  platform::GameObject* root = scene.CreateObject("DebugCanvas");
  root->AddComponent<platform::Canvas>()->sortOrder = 1000;
  root->AddComponent<platform::RectTransform>()->stretch();
  platform::GameObject* panel = scene.CreateObject("DebugText", root);
  auto* rt = panel->AddComponent<platform::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 1};
  rt->pivot = {0, 1};
  rt->anchoredPosition = {24, -160};
  rt->sizeDelta = {1000, 300};
  auto* text = panel->AddComponent<platform::Text>();
  text->fontSize = 40;
  text->alignment = platform::TextAlign::Left;
  text->color = {1, 1, 0.6f, 1};
  // Has to agree with visible_ starting false, or the first key press would leave the panel as it
  // was.
  panel->SetActive(false);
  auto* overlay = root->AddComponent<DebugOverlay>();
  overlay->label = text;
  overlay->gc = gc;
  return overlay;
}
