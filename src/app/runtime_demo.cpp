/*
 * Builds a two-object scene in a headless rig, steps it at 1/30 s and lets a component on the ball
 * print each trigger callback as it arrives. The box gets no rigid body, so only the ball falls.
 */
#include "app/runtime_demo.h"

#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/behaviour.h"
#include "platform/testing/headless_rig.h"

using namespace platform;

namespace {

class ContactPrinter : public Cloneable<ContactPrinter, Behaviour> {
 public:
  // Borrowed, and used without a null check: it must be set before the first frame runs, as the
  // load callback does.
  platform::TextOut* out = nullptr;
  void OnTriggerEnter2D(Collider2D* c) override { print("begin", c); }
  void OnTriggerExit2D(Collider2D* c) override { print("end", c); }

 private:
  // Prints one less than frameCount, so a contact at frameCount 31 is written as frame 30.
  void print(const char* what, Collider2D* c) {
    *out << "{\"ev\":\"contact\",\"f\":" << scene().time().frameCount - 1 << ",\"what\":\"" << what
         << "\",\"with\":\"" << c->gameObject()->name << "\",\"y\":" << transform().position().y << "}\n";
  }
};

}  // namespace

int runRuntimeDemo(int frames, uint64_t seed, platform::TextOut& out) {
  HeadlessRig rig(seed);
  rig.scene.Load([&](Scene& s) {
    GameObject* ball = s.CreateObject("ball");
    ball->transform.localPosition = {0, 9, 0};
    auto* rb = ball->AddComponent<Rigidbody2D>();
    rb->gravityScale = 1;
    Collider2D::AddCircle(ball, 0.5f);
    ball->AddComponent<ContactPrinter>()->out = &out;
    GameObject* box = s.CreateObject("trigger_box");
    box->transform.localScale = {3, 1.5f, 1};
    Collider2D::AddBox(box);
  });
  for (int i = 0; i < frames; ++i) rig.scene.Frame(1.0f / 30.0f);
  out << "{\"ev\":\"end\",\"f\":" << frames << ",\"ball_y\":" << rig.scene.FindByName("ball")->transform.position().y
      << "}\n";
  return 0;
}
