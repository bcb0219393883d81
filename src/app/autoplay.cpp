#include "app/autoplay.h"

#include <cmath>

#include "app/game_session.h"
#include "ball/Ball_player.h"
#include "levelflow/Game_Controller.h"
#include "platform/device/device.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/game_object.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

using namespace platform;

void Autoplay::tap(InputState& in, Vec2 at) {
  in.pointer = at;
  in.primaryDown = true;
  in.primaryHeld = true;
  releasePending_ = true;
  pressedAt_ = at;
}

bool Autoplay::pressButton(InputState& in, const std::string& nameContains) {
  for (Button* b : s_.scene().ui().activeButtons()) {
    if (b->gameObject()->name.find(nameContains) == std::string::npos) continue;
    Rect r = b->gameObject()->GetComponent<RectTransform>()->screenRect();
    Vec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    if (s_.scene().ui().buttonAt(c) != b) continue;  // covered by something else
    tap(in, c);
    cooldown_ = 6;
    return true;
  }
  return false;
}

// No hazard piece in the column the ball falls through (a little wider than the ball).
bool Autoplay::pathClear() const {
  Ball_player* ball = s_.ball();
  if (!ball || !ball->obstacle) return true;
  float top = ball->transform().position().y + 0.5f;
  float bottom = ball->obstacle->transform.position().y;
  for (auto& o : s_.scene().objects()) {
    if (o->tag != "enemy" || !o->activeInHierarchy()) continue;
    Vec3 p = o->transform.position();
    Vec3 sc = o->transform.lossyScale();
    float half = 0.5f * std::max(std::fabs(sc.x), std::fabs(sc.y));
    if (std::fabs(p.x) < 1.3f + half && p.y + half > bottom - 0.5f && p.y - half < top) return false;
  }
  return true;
}

void Autoplay::apply(InputState& in) {
  if (releasePending_) {
    in.pointer = pressedAt_;
    in.primaryUp = true;
    in.primaryHeld = false;
    releasePending_ = false;
    return;
  }
  if (cooldown_ > 0) { --cooldown_; return; }

  Services& sv = s_.services();
  if (sv.ads && sv.ads->overlay().visible) {
    if (sv.ads->overlay().closable) { sv.ads->closeOverlay(); cooldown_ = 3; }
    return;
  }
  if (sv.rate && sv.rate->view().visible) {
    sv.rate->choose(RateChoice::Later);
    return;
  }

  // Panels and menus, in the order a player meets them.
  for (const char* name : {"ContinueButton", "ContinueAdButton", "Restart", "LevelCompleteContinue", "WorldFreeFall",
                           "World", "Play"}) {
    if (pressButton(in, name)) return;
  }

  Ball_player* ball = s_.ball();
  if (!ball || !ball->gameObject()->activeInHierarchy()) return;
  const Device& d = s_.device();
  Vec2 playPoint{d.screenWidth * 0.5f, d.screenHeight * 0.35f};
  if (s_.scene().ui().IsPointerOverUI(playPoint)) playPoint = {d.screenWidth * 0.5f, d.screenHeight * 0.55f};
  switch (ball->game_started) {
    case 0:
      if (pathClear() || ++waitedForGap_ > 150) {
        waitedForGap_ = 0;
        tap(in, playPoint);
      }
      break;
    case 7:
      tap(in, playPoint);
      break;
    case 1:
      if (shouldStop()) tap(in, playPoint);
      break;
    default:
      break;
  }
}

// Whether this frame's press, judged after this frame's physics, is the best moment to stop.
bool Autoplay::shouldStop() const {
  Ball_player* ball = s_.ball();
  float dt = 1.0f / 30.0f;
  float y = ball->transform().position().y;
  float vy = ball->rb ? ball->rb->velocity().y : 0;
  float cy = ball->JellyCenter->position().y;
  float half = 0.5f * ball->obstacle->transform.localScale.y + 0.5f * ball->transform().localScale.y;
  float now = std::fabs(y + vy * dt - cy);
  float later = std::fabs(y + 2 * vy * dt - cy);
  return now < half * 0.8f && now <= later;
}
