// The Box2D bridge: trigger begin/end delivery, the touch test and force accumulation.
#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene/behaviour.h"
#include "platform/testing/headless_rig.h"

using namespace platform;

namespace {

// Records every callback in the order it arrives, as "enter:" or "exit:" plus the other object's
// name. Comparing the whole vector therefore catches a missing, repeated or misordered event, not
// just a wrong one.
class ContactLog : public Cloneable<ContactLog, Behaviour> {
 public:
  std::vector<std::string> events;
  void OnTriggerEnter2D(Collider2D* c) override { events.push_back("enter:" + c->gameObject()->name); }
  void OnTriggerExit2D(Collider2D* c) override { events.push_back("exit:" + c->gameObject()->name); }
};

struct World {
  GameObject* ball;
  Rigidbody2D* rb;
  Collider2D* ballCol;
  GameObject* box;
  Collider2D* boxCol;
};

World build(Scene& s, Vec3 ballAt) {
  World w;
  w.ball = s.CreateObject("ball");
  w.ball->transform.localPosition = ballAt;
  w.rb = w.ball->AddComponent<Rigidbody2D>();
  // Without gravity the ball moves only as a test tells it to, so one placed on the box stays
  // there and the velocity checks see nothing but the applied force.
  w.rb->gravityScale = 0;
  w.ballCol = Collider2D::AddCircle(w.ball, 0.5f);
  w.ball->AddComponent<ContactLog>();
  w.box = s.CreateObject("box");
  w.boxCol = Collider2D::AddBox(w.box, {2, 2});
  w.box->AddComponent<ContactLog>();
  return w;
}

}  // namespace

TEST(Physics, TriggerBeginAndEndReachBothObjects) {
  HeadlessRig rig;
  World w;
  rig.scene.Load([&](Scene& s) { w = build(s, {0, 5, 0}); });
  // From y = 5 at 6 units/s the ball meets the box near y = 1.5 after about 0.6 s and leaves it
  // near y = -1.5 after about 1.1 s. The 60 frames must cover both.
  w.rb->setVelocity({0, -6});
  rig.frames(60);
  auto* ballLog = w.ball->GetComponent<ContactLog>();
  auto* boxLog = w.box->GetComponent<ContactLog>();
  EXPECT_EQ(ballLog->events, (std::vector<std::string>{"enter:box", "exit:box"}));
  EXPECT_EQ(boxLog->events, (std::vector<std::string>{"enter:ball", "exit:ball"}));
}

TEST(Physics, DeactivatingAnObjectEndsItsContacts) {
  HeadlessRig rig;
  World w;
  rig.scene.Load([&](Scene& s) { w = build(s, {0, 0, 0}); });
  rig.frames(2);
  EXPECT_TRUE(w.ballCol->IsTouching(w.boxCol));
  // Nothing moves here, so the exit the ball receives can come only from the deactivation.
  w.box->SetActive(false);
  rig.frames(1);
  EXPECT_EQ(w.ball->GetComponent<ContactLog>()->events, (std::vector<std::string>{"enter:box", "exit:box"}));
  EXPECT_FALSE(w.ballCol->IsTouching(w.boxCol));
  w.box->SetActive(true);
  rig.frames(2);
  EXPECT_TRUE(w.ballCol->IsTouching(w.boxCol));
}

// A contact that began always ends for the partner that stays, however the other side goes.
TEST(Physics, DestroyingAnObjectEndsItsContactsForThePartner) {
  struct Case {
    const char* name;
    bool deactivateFirst;  // in the same frame as the destroy
    bool destroyBall;      // the side with the rigid body goes instead
  };
  for (const Case& c : {Case{"box destroyed", false, false}, Case{"box deactivated then destroyed", true, false},
                        Case{"ball destroyed", false, true}}) {
    HeadlessRig rig;
    World w;
    rig.scene.Load([&](Scene& s) { w = build(s, {0, 0, 0}); });
    rig.frames(2);
    GameObject* going = c.destroyBall ? w.ball : w.box;
    auto* stays = (c.destroyBall ? w.box : w.ball)->GetComponent<ContactLog>();
    // Copied before the destroy, because the object is gone by the time the expected events are
    // built.
    const std::string goingName = going->name;
    if (c.deactivateFirst) going->SetActive(false);
    rig.scene.Destroy(going);
    rig.frames(1);
    EXPECT_EQ(stays->events, (std::vector<std::string>{"enter:" + goingName, "exit:" + goingName})) << c.name;
    // Deactivating and destroying are two reasons to end the same contact; the extra frames would
    // show a second exit arriving late.
    rig.frames(3);
    EXPECT_EQ(stays->events.size(), 2u) << c.name << ": delivered once";
  }
}

TEST(Physics, AReloadDeliversNoContactEnds) {
  HeadlessRig rig;
  int exits = 0;
  struct CountExits : Cloneable<CountExits, Behaviour> {
    // Points at the test's own counter, which is still readable after the reload has replaced the
    // component. It is dereferenced unchecked, so it must be set before any contact can end.
    int* exits = nullptr;
    void OnTriggerExit2D(Collider2D*) override { ++*exits; }
  };
  rig.scene.Load([&](Scene& s) {
    World w = build(s, {0, 0, 0});
    w.ball->AddComponent<CountExits>()->exits = &exits;
  });
  rig.frames(2);
  rig.scene.RequestReload();
  rig.frames(1);
  EXPECT_EQ(exits, 0);
}

TEST(Physics, NonRigidbodyCollidersFollowTheirTransformAndScale) {
  HeadlessRig rig;
  World w;
  // The ball's near edge is at x = 3.5 and the unscaled box ends at x = 1, so they start apart.
  rig.scene.Load([&](Scene& s) { w = build(s, {4, 0, 0}); });
  rig.frames(2);
  EXPECT_FALSE(w.ballCol->IsTouching(w.boxCol));
  w.box->transform.localScale = {4, 1, 1};  // half-width 4 now reaches the ball at x = 4
  rig.frames(2);
  EXPECT_TRUE(w.ballCol->IsTouching(w.boxCol));
  w.box->transform.setPosition({-10, 0, 0});
  rig.frames(2);
  EXPECT_FALSE(w.ballCol->IsTouching(w.boxCol));
  w.boxCol->setEnabled(false);
  // The box is now centred on the ball, so only the disabled collider keeps them from touching.
  w.box->transform.setPosition({4, 0, 0});
  rig.frames(2);
  EXPECT_FALSE(w.ballCol->IsTouching(w.boxCol));
}

TEST(Physics, ForceAccumulatesUntilTheNextStepOnly) {
  HeadlessRig rig;
  World w;
  // Far above the box, so no contact can alter the velocity being measured.
  rig.scene.Load([&](Scene& s) { w = build(s, {0, 50, 0}); });
  w.rb->mass = 2;
  rig.frames(1);
  w.rb->AddForce({0, -10});
  w.rb->AddForce({0, -10});
  EXPECT_EQ(w.rb->pendingForce(), Vec2(0, -20));
  // Stepped directly rather than through a frame, so exactly one step of a known length runs.
  rig.scene.physics().step(0.02f);
  // a = F/m = 10; one step of 0.02 s gives 0.2 units/s, and the force is gone afterwards.
  EXPECT_NEAR(w.rb->velocity().y, -0.2f, 1e-4);
  EXPECT_EQ(w.rb->pendingForce(), Vec2(0, 0));
  // A force that survived the first step would bring the velocity to -0.4 here.
  rig.scene.physics().step(0.02f);
  EXPECT_NEAR(w.rb->velocity().y, -0.2f, 1e-4);
}

TEST(Physics, CodeThatMovesARigidbodyTeleportsIt) {
  HeadlessRig rig;
  World w;
  rig.scene.Load([&](Scene& s) { w = build(s, {0, 20, 0}); });
  rig.frames(1);
  // The ball has no velocity, so only this write can bring it to the box. Position and touch are
  // both checked: the body must have moved too, and must not have put the transform back at y =
  // 20.
  w.ball->transform.setPosition({0, 0, 0});
  rig.frames(1);
  EXPECT_NEAR(w.ball->transform.position().y, 0, 1e-4);
  EXPECT_TRUE(w.ballCol->IsTouching(w.boxCol));
}
