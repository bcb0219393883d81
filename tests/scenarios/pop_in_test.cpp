// A new target springs in: drawn small on its first frame, full size a few frames later, while
// its transform (and so its collider) is where and how big the rules make it all along.
#include "content/world/PopIn.h"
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

}  // namespace
