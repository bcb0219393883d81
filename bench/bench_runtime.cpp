// Cost of one headless frame of a 40-object scene beside the bare Box2D step with the same bodies.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>

#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/behaviour.h"
#include "platform/testing/headless_rig.h"

using namespace platform;

namespace {

class Spinner : public Cloneable<Spinner, Behaviour> {
 public:
  void Update() override { transform().Rotate(0, 0, 1); }
};

class Slider : public Cloneable<Slider, Behaviour> {
 public:
  float t = 0;
  void Update() override {
    t += 0.05f;
    Vec3 p = transform().position();
    transform().setPosition({std::sin(t) * 5, p.y, 0});
  }
};

void buildScene(Scene& s) {
  GameObject* ball = s.CreateObject("ball");
  ball->AddComponent<Rigidbody2D>()->gravityScale = 0.2f;
  Collider2D::AddCircle(ball, 0.5f);
  for (int i = 0; i < 15; ++i) {
    GameObject* g = s.CreateObject("trigger" + std::to_string(i));
    g->transform.localPosition = {float(i % 5) * 2 - 4, float(i / 5) * 3 - 3, 0};
    Collider2D::AddBox(g);
    g->AddComponent<Slider>();
  }
  for (int i = 0; i < 24; ++i) s.CreateObject("deco" + std::to_string(i))->AddComponent<Spinner>();
}

void BM_HeadlessFrame(benchmark::State& state) {
  HeadlessRig rig;
  rig.scene.Load(buildScene);
  rig.frames(10);
  for (auto _ : state) rig.scene.Frame(1.0f / 30.0f);
}
BENCHMARK(BM_HeadlessFrame);

// The same bodies stepped directly: one dynamic circle, 15 kinematic sensor boxes moved each step,
// and as many steps per iteration as a 30 fps frame takes on average (5/3 of 0.02 s).
void BM_BareBox2DStep(benchmark::State& state) {
  b2World world(b2Vec2(0, -9.81f));
  b2BodyDef bd;
  bd.type = b2_dynamicBody;
  b2Body* ball = world.CreateBody(&bd);
  b2CircleShape circle;
  circle.m_radius = 0.5f;
  b2FixtureDef fd;
  fd.shape = &circle;
  fd.isSensor = true;
  ball->CreateFixture(&fd);
  std::vector<b2Body*> boxes;
  for (int i = 0; i < 15; ++i) {
    b2BodyDef kd;
    kd.type = b2_kinematicBody;
    kd.position.Set(float(i % 5) * 2 - 4, float(i / 5) * 3 - 3);
    b2Body* b = world.CreateBody(&kd);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2FixtureDef bf;
    bf.shape = &box;
    bf.isSensor = true;
    b->CreateFixture(&bf);
    boxes.push_back(b);
  }
  float t = 0;
  int frame = 0;
  for (auto _ : state) {
    int steps = (frame++ % 3 == 0) ? 1 : 2;
    for (int s = 0; s < steps; ++s) {
      t += 0.05f;
      for (b2Body* b : boxes) b->SetTransform(b2Vec2(std::sin(t) * 5, b->GetPosition().y), 0);
      world.Step(0.02f, 8, 3);
    }
  }
}
BENCHMARK(BM_BareBox2DStep);

}  // namespace

BENCHMARK_MAIN();
