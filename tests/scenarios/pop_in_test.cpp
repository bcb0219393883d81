// A new target springs in: drawn small on its first frame, full size a few frames later, while
// its transform (and so its collider) is where and how big the rules make it all along.
#include "content/world/PopIn.h"
#include "content/world/SinkIn.h"
#include "game_fixture.h"
#include "platform/render/mesh_renderer.h"

namespace {

TEST(PopInCurve, StartsSmallOvershootsAndSettles) {
  EXPECT_FLOAT_EQ(PopIn::sizeAt(0, 0.2f, 0.4f), 0.4f);
  float top = 0;
  for (float t = 0; t < 0.2f; t += 0.01f) top = std::max(top, PopIn::sizeAt(t, 0.2f, 0.4f));
  EXPECT_GT(top, 1.02f);
  EXPECT_LT(top, 1.3f);
  EXPECT_FLOAT_EQ(PopIn::sizeAt(0.2f, 0.2f, 0.4f), 1);
}

TEST_F(GameTest, TheNextTargetSpringsInWithoutMovingItsCollider) {
  start({3, 0, 10});
  play();
  burstOne();
  platform::GameObject* target = ball()->obstacle;
  auto* mr = target->GetComponent<platform::MeshRenderer>();
  ASSERT_TRUE(runUntil([&] { return !target->activeInHierarchy(); }, 120));
  ASSERT_TRUE(runUntil([&] { return target->activeInHierarchy(); }, 120));
  const platform::Vec3 scale = target->transform.localScale;
  EXPECT_LT(mr->displayScale, 1);
  frames(15);
  EXPECT_FLOAT_EQ(mr->displayScale, 1);
  EXPECT_EQ(target->transform.localScale.x, scale.x);
}

TEST_F(GameTest, TheBallIsDrawnSinkingIntoTheJellyAndWholeAgainAfterTheBurst) {
  start({3, 0, 10});
  play();
  stopAt(0.6f);  // counted, but far enough from the centre to be drawn in for a while
  ASSERT_EQ(ball()->game_started, 3);
  auto* mr = ball()->gameObject()->GetComponent<platform::MeshRenderer>();
  const platform::Vec3 at = ball()->transform().position();
  frames(1);
  EXPECT_GT(mr->displayOffset.z, 0) << "drawn in front of the jelly's near side";
  const float early = mr->displayScale;
  EXPECT_LT(early, 1);
  frames(10);
  EXPECT_LT(mr->displayScale, early) << "smaller the deeper it goes";
  EXPECT_LT(ball()->transform().position().y, at.y);  // the rules still move the ball itself
  waitForDrop();
  EXPECT_EQ(mr->displayOffset.z, 0);
  EXPECT_FLOAT_EQ(mr->displayScale, 1);
  EXPECT_FLOAT_EQ(SinkIn::sizeAt(0, 0.2f), 1);
  EXPECT_FLOAT_EQ(SinkIn::sizeAt(1, 0.2f), 0.8f);
}

}  // namespace
