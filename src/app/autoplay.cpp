#include "app/autoplay.h"

#include <algorithm>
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

bool Autoplay::pressButton(InputState& in, const char* nameContains) {
  for (Button* b : buttons_) {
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

void Autoplay::trackHazards() {
  Scene& sc = s_.scene();
  if (sc.loadCount() != loadSeen_) { tracks_.clear(); loadSeen_ = sc.loadCount(); }
  // Which objects are active hazards and targets changes only with the scene's shape.
  if (sc.shapeVersion() != shapeSeen_) {
    shapeSeen_ = sc.shapeVersion();
    watched_.clear();
    for (auto& o : sc.objects())
      if ((o->CompareTag("enemy") || o->CompareTag("obstacle")) && o->activeInHierarchy()) watched_.push_back(o.get());
  }
  uint64_t f = sc.time().frameCount;
  for (GameObject* o : watched_) {
    Track& t = tracks_[o];
    if (t.frame + 1 != f) t.n = 0;  // not seen last frame: start again
    for (int i = 2; i > 0; --i) { t.p[i] = t.p[i - 1]; t.a[i] = t.a[i - 1]; }
    const Transform::Placement w = o->transform.placement();
    t.p[0] = w.position;
    t.a[0] = w.rotation.zDegrees();
    t.n = std::min(t.n + 1, 3);
    t.frame = f;
  }
}

namespace {
float angleDelta(float a, float b) {  // a - b in (-180, 180]
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}
}  // namespace

bool Autoplay::dropLooksSafe() const {
  Ball_player* ball = s_.ball();
  if (!ball || !ball->obstacle) return true;
  Scene& sc = s_.scene();
  float radius = 0.5f * ball->transform().localScale.x + 0.15f;
  float y = ball->transform().position().y, v = 0, gravity = ball->g;
  float mass = ball->rb ? ball->rb->mass : 1, drag = ball->rb ? ball->rb->drag : 0;
  // The target may slide (and bounce at its limits) while the ball falls.
  Vec3 target = ball->obstacle->transform.position();
  Vec3 targetVel{};
  if (auto it = tracks_.find(ball->obstacle); it != tracks_.end() && it->second.n >= 2) {
    targetVel = it->second.p[0] - it->second.p[1];
    if (targetVel.length() > 0.5f) targetVel = {};
  } else {
    return false;
  }
  float half = 0.5f * ball->obstacle->transform.localScale.x;
  float limX = 7.55f * float(s_.device().screenWidth) / float(s_.device().screenHeight) - half;
  float limY = 6.5f - half;
  uint64_t f = sc.time().frameCount;
  // Each hazard piece as it stands now and as it has been moving; the fall below is looked at
  // frame by frame against every one.
  pieces_.clear();
  for (GameObject* o : watched_) {  // as trackHazards() found them this frame
    if (!o->CompareTag("enemy")) continue;
    auto it = tracks_.find(o);
    // A pattern that has only just appeared shows no motion yet: watch it for a few frames first.
    if (it == tracks_.end() || it->second.n < 3) return false;
    const auto* col = o->GetComponent<Collider2D>();
    if (!col || !col->enabled()) continue;
    const Transform::Placement w = o->transform.placement();
    Piece piece{col, w.position, w.rotation.zDegrees(), w.scale};
    const Track& t = it->second;
    piece.vel = t.p[0] - t.p[1];
    piece.w = angleDelta(t.a[0], t.a[1]);
    if (t.n == 3) piece.acc = (t.p[0] - t.p[1]) - (t.p[1] - t.p[2]);
    // Large jumps are wraps or resets, not motion.
    if (piece.vel.length() > 2) piece.vel = piece.acc = {};
    pieces_.push_back(piece);
  }
  for (int k = 1; k <= 90; ++k) {
    // The ball's fall as the physics will run it: the push lands on the first step of a frame.
    int steps = ((f + k) % 3 == 0) ? 1 : 2;
    v += -gravity / mass * 0.02f;
    for (int i = 0; i < steps; ++i) {
      v *= 1.0f / (1.0f + 0.02f * drag);
      y += v * 0.02f;
    }
    gravity += ball->gravity_increase / 30.0f;
    target = target + targetVel;
    if (target.x > limX) targetVel.x = -std::fabs(targetVel.x);
    if (target.x < -limX) targetVel.x = std::fabs(targetVel.x);
    if (target.y > limY) targetVel.y = -std::fabs(targetVel.y);
    if (target.y < -limY) targetVel.y = std::fabs(targetVel.y);
    bool arrived = y <= target.y;
    if (arrived) {
      if (std::fabs(target.x) > 0.35f) return false;  // the target would not be under the ball
      y = target.y;
    }
    for (const Piece& piece : pieces_) {
      const Collider2D* col = piece.col;
      Vec3 p = piece.p + piece.vel * float(k) + piece.acc * (0.5f * k * k);
      float ang = piece.angle + piece.w * k;
      Vec3 s = piece.scale;
      Vec2 d{0 - p.x, y - p.y};
      bool hit;
      if (col->shape == Collider2D::Shape::Circle) {
        float r = col->radius * std::max(std::fabs(s.x), std::fabs(s.y));
        hit = d.length() < r + radius;
      } else {
        float c = std::cos(-ang * kDeg2Rad), sn = std::sin(-ang * kDeg2Rad);
        Vec2 l{d.x * c - d.y * sn, d.x * sn + d.y * c};
        float hx = 0.5f * std::fabs(col->size.x * s.x), hy = 0.5f * std::fabs(col->size.y * s.y);
        Vec2 q{std::clamp(l.x, -hx, hx), std::clamp(l.y, -hy, hy)};
        hit = (l - q).length() < radius;
      }
      if (hit) return false;
    }
    if (arrived) return true;
  }
  return true;
}

void Autoplay::apply(InputState& in) {
  trackHazards();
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
  // The buttons are listed once per frame; each press looks in the one list.
  buttons_ = s_.scene().ui().activeButtons();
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
      if (dropLooksSafe() || ++waitedForGap_ > 240) {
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
// Box2D reports a contact one step after the overlap begins, so the ball must overlap the
// target already at the start of the frame and still after it.
bool Autoplay::shouldStop() const {
  Ball_player* ball = s_.ball();
  float dt = 1.0f / 30.0f;
  float y = ball->transform().position().y;
  float vy = ball->rb ? ball->rb->velocity().y : 0;
  float cy = ball->JellyCenter->position().y;
  float reach = 0.5f * ball->obstacle->transform.localScale.y + 0.5f * ball->transform().localScale.y - 0.05f;
  float start = std::fabs(y - cy);
  float now = std::fabs(y + vy * dt - cy);
  float later = std::fabs(y + 2 * vy * dt - cy);
  bool under = std::fabs(ball->obstacle->transform.position().x) < 0.85f;
  return under && start < reach && now < reach && (now <= later || later >= reach);
}
