// The maintainer's overlay opens and closes on its key and reports the live state.
#include "game_fixture.h"
#include "platform/ui/text.h"

TEST_F(GameTest, DebugOverlayTogglesAndShowsTheBallAndPattern) {
  start({4, 0, 10});
  play();
  platform::GameObject* label = find("DebugText");
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->activeInHierarchy());
  once = [](platform::InputState& in) { in.debugKeyDown = true; };
  frames(2);
  ASSERT_TRUE(label->activeInHierarchy());
  const std::string& text = label->GetComponent<platform::Text>()->text;
  EXPECT_NE(text.find("ball state 0"), std::string::npos) << text;
  EXPECT_NE(text.find("pattern 19"), std::string::npos) << text;  // level 4's hazard
  EXPECT_NE(text.find("level 4"), std::string::npos) << text;
  once = [](platform::InputState& in) { in.debugKeyDown = true; };
  frames(1);
  EXPECT_FALSE(label->activeInHierarchy());
}
