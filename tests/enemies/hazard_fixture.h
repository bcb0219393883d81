// A small scene for the hazard patterns: a jelly target with its slide behaviours (their ball
// only lends its state and stays inactive), the hazard holder aimed at the target, and helpers
// to build a pattern's pieces by hand, step frames and read angles.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "ball/Ball_player.h"
#include "enemies/enemy_main.h"
#include "levelflow/GlobalVariables.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/testing/headless_rig.h"
#include "target/horizontal_movement.h"
#include "target/vertical_movement.h"

namespace hazard_test {

using platform::GameObject;
using platform::Scene;
using platform::Vec3;

// Rotation about z of a piece's own transform, in degrees in (-180, 180].
inline float zAngle(const GameObject* g) {
  const platform::Quat& q = g->transform.localRotation;
  float a = 2 * std::atan2(q.z, q.w) * platform::kRad2Deg;
  while (a > 180) a -= 360;
  while (a <= -180) a += 360;
  return a;
}

// Follows a turning piece frame by frame and adds up its turns, so swings past 180 degrees
// (or several whole turns) read as one number.
struct AngleTracker {
  const GameObject* piece;
  float last;
  float total = 0;
  explicit AngleTracker(const GameObject* p) : piece(p), last(zAngle(p)) {}
  float update() {
    float now = zAngle(piece);
    float d = now - last;
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    total += d;
    last = now;
    return total;
  }
};

class HazardScene : public ::testing::Test {
 public:
  std::unique_ptr<platform::HeadlessRig> rig;
  GameObject* target = nullptr;
  GameObject* holder = nullptr;
  Ball_player* ball = nullptr;

  // By default W = 5 and H = 10, so the bounds and steps of most tests are exact floats.
  void SetUp() override { useScreen(1000, 2000, 20); }
  void TearDown() override {
    GlobalVariables::ResetToDefaults();
  }

  // A fresh rig with the given screen in pixels and GlobalVariables::screen_height.
  void useScreen(int w, int h, float screenHeight = 23.095f) {
    rig = std::make_unique<platform::HeadlessRig>(7, w, h);
    GlobalVariables::screen_height = screenHeight;
  }
  float W() const { return GlobalVariables::GetScreenWidth(rig->device); }
  float H() const { return GlobalVariables::GetScreenHeight(); }

  // Loads the target at (0, -3), the holder, and whatever `build` adds under the holder.
  void load(const std::function<void(Scene&)>& build) {
    rig->scene.Load([&](Scene& s) {
      GameObject* b = s.CreateObject("Ball");
      b->SetActive(false);
      ball = b->AddComponent<Ball_player>();
      target = s.CreateObject("Obstacle");
      target->tag = "obstacle";
      target->transform.localPosition = {0, -3, 0};
      target->transform.localScale = {1.5f, 1.5f, 1.5f};
      target->AddComponent<horizontal_movement>()->bp = ball;
      target->AddComponent<vertical_movement>()->bp = ball;
      holder = s.CreateObject("enemy1");
      holder->AddComponent<enemy_main>()->obstacle = target;
      build(s);
    });
  }

  // An inactive pattern object under the holder carrying behaviour B.
  template <class B>
  GameObject* pattern(Scene& s, Vec3 scale = {1, 1, 1}) {
    GameObject* p = s.CreateObject("pattern", holder);
    p->AddComponent<B>();
    p->transform.localScale = scale;
    p->SetActive(false);
    return p;
  }
  GameObject* piece(Scene& s, const std::string& name, GameObject* parent, Vec3 scale = {1, 1, 1}, Vec3 at = {}) {
    GameObject* g = s.CreateObject(name, parent);
    g->transform.localPosition = at;
    g->transform.localScale = scale;
    return g;
  }

  void frames(int n) { rig->frames(n); }
  static float x(const GameObject* g) { return g->transform.position().x; }
  static float y(const GameObject* g) { return g->transform.position().y; }
  static void setX(GameObject* g, float v) {
    Vec3 p = g->transform.position();
    g->transform.setPosition({v, p.y, p.z});
  }
  static void setY(GameObject* g, float v) {
    Vec3 p = g->transform.position();
    g->transform.setPosition({p.x, v, p.z});
  }
};

// How a row of a case table names the behaviour under test: `make<enemy7_script>` adds an
// inactive pattern object carrying it under the holder.
using Maker = GameObject* (*)(HazardScene&, Scene&);
template <class B>
GameObject* make(HazardScene& h, Scene& s) {
  return h.pattern<B>(s);
}

// A builder for case tables: a pattern carrying B with the n pieces it takes by index, each with
// two pieces of its own where the behaviour reaches into them (shells, composites' sets).
using Builder = std::function<GameObject*(HazardScene&, Scene&)>;
template <class B>
Builder withPieces(int n, bool nested = false) {
  return [n, nested](HazardScene& h, Scene& s) {
    GameObject* root = h.pattern<B>(s);
    for (int i = 0; i < n; ++i) {
      GameObject* c = h.piece(s, "piece", root);
      if (nested) {
        h.piece(s, "cube", c);
        h.piece(s, "cube", c);
      }
    }
    return root;
  };
}

}  // namespace hazard_test
