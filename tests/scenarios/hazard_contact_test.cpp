// Every hazard pattern of the holder fails the level when the ball meets one of its pieces (and
// the target stops turning), through the ball's own trigger handling in the real scene.
#include "game_fixture.h"
#include "platform/physics/collider2d.h"

namespace {

// The world position of an active piece tagged "enemy" below `pattern`, if there is one.
bool firstPiece(platform::GameObject* g, platform::Vec3& at) {
  if (g->tag == "enemy" && g->activeInHierarchy() && g->GetComponent<platform::Collider2D>()) {
    at = g->transform.position();
    return true;
  }
  for (platform::GameObject* c : g->children())
    if (firstPiece(c, at)) return true;
  return false;
}

}  // namespace

TEST_F(GameTest, TouchingAnyPatternsPieceFailsTheLevel) {
  start({2, 0, 10});
  play();
  for (size_t i = 0; i < gc()->enemy1->childCount(); ++i) {
    ASSERT_TRUE(runUntil([this] { return ball()->game_started == 0 && ball()->gameObject()->activeInHierarchy(); }));
    platform::GameObject* holder = gc()->enemy1;
    for (size_t k = 0; k < holder->childCount(); ++k) holder->child(k)->SetActive(k == i);
    frames(2);
    platform::Vec3 at;
    if (!firstPiece(holder->child(i), at)) {
      EXPECT_EQ(i, 0u) << "pattern " << i << " has no piece";
      continue;
    }
    GlobalVariables::stars = 15;  // so that the failure offers a stars continue into the next pattern
    once = [this, at](platform::InputState&) {
      ball()->game_started = -10;  // idle: no fall, no judgement; only the contact counts
      ball()->transform().setPosition(at);
    };
    ASSERT_TRUE(runUntil([this] { return !ball()->gameObject()->activeInHierarchy(); }, 3)) << "pattern " << i;
    const platform::Vec3 turned = ball()->obstacle->transform.localEulerAngles();
    frames(3);
    EXPECT_EQ(ball()->obstacle->transform.localEulerAngles(), turned) << "pattern " << i << ": the target stops turning";
    ASSERT_TRUE(runUntil([this] { return gc()->Death_panel->activeInHierarchy(); }, 60));
    ASSERT_TRUE(clickButton("ContinueButton")) << "pattern " << i;
  }
}
