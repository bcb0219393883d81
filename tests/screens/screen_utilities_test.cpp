// Press feedback, self-hiding, the score popup and safe-area pinning.
#include <gtest/gtest.h>

#include <ostream>

#include "content/ui/ScorePopup.h"
#include "platform/device/device.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/ButtonSize.h"
#include "screens/DisableGameObject.h"
#include "screens/PinToSafeArea.h"
#include "screens_test_support.h"

using platform::GameObject;
using platform::Rect;
using platform::RectTransform;
using platform::Vec2;
using screens_test::UiSceneTest;

namespace {

TEST(ButtonSize, EveryClickShrinksTheButtonByAFurtherTenth) {
  platform::HeadlessRig rig;
  GameObject* go = nullptr;
  rig.scene.Load([&](platform::Scene& s) {
    go = s.CreateObject("Button");
    go->AddComponent<RectTransform>();
    go->AddComponent<platform::Button>();
    go->AddComponent<ButtonSize>();
    // Starts away from 1, so the check after the first frame can pass only if ButtonSize itself
    // writes the scale.
    go->transform.localScale = {2, 2, 2};
  });
  rig.frames(1);
  EXPECT_EQ(go->transform.localScale, platform::Vec3(1, 1, 1)) << "every button starts at full size";
  auto* button = go->GetComponent<platform::Button>();
  // The factor compounds: 1 x 0.9 = 0.9, then 0.9 x 0.9 = 0.81, then 0.81 x 0.9 = 0.729. Taking a
  // fixed 0.1 off would give 0.8 on the second click. No frame runs between clicks, so the scale
  // must change before Click returns.
  const float expected[] = {0.9f, 0.81f, 0.729f};
  for (float e : expected) {
    button->Click();
    EXPECT_NEAR(go->transform.localScale.x, e, 1e-5f);
    EXPECT_NEAR(go->transform.localScale.y, e, 1e-5f);
    EXPECT_NEAR(go->transform.localScale.z, e, 1e-5f);
  }
}

TEST(DisableGameObject, HidesItsOwnObjectOnly) {
  platform::HeadlessRig rig;
  GameObject *parent = nullptr, *child = nullptr;
  rig.scene.Load([&](platform::Scene& s) {
    parent = s.CreateObject("Parent");
    child = s.CreateObject("Child", parent);
    child->AddComponent<DisableGameObject>();
  });
  child->GetComponent<DisableGameObject>()->DisableObject();
  EXPECT_FALSE(child->activeSelf());
  // activeSelf is the object's own flag, so it tells a parent that was switched off from one that
  // merely has a hidden child.
  EXPECT_TRUE(parent->activeSelf());
}

TEST_F(UiSceneTest, TheScorePopupHidesItselfAboutEightTenthsOfASecondAfterEachNewScore) {
  load();
  GameObject* popup = ui.IndividualScoreText->gameObject();
  ASSERT_NE(popup->GetComponent<DisableGameObject>(), nullptr);
  // Read before the test activates the popup, so this is the place it has to return to.
  const Vec2 rest = popup->GetComponent<RectTransform>()->anchoredPosition;

  ui.IndividualScoreText->text = "+3";
  popup->SetActive(true);
  // A frame lasts 1/30 s, so 20 frames are about 0.67 s, still short of 0.8 s.
  rig.frames(20);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_GT(popup->GetComponent<RectTransform>()->anchoredPosition.y, rest.y) << "it floats up while shown";
  // Only the text changes while the popup stays active, so the restart has to come from the new
  // text and not from activation. Without a restart the popup would be gone by the next check, 40
  // frames or 1.33 s after it opened.
  ui.IndividualScoreText->text = "PERFECT\n+6";  // the next stop comes quickly
  rig.frames(20);
  EXPECT_TRUE(popup->activeSelf()) << "a new score is shown for its own full time";
  // Makes 26 frames, about 0.87 s, since the second score.
  rig.frames(6);
  EXPECT_FALSE(popup->activeSelf());
  // Compared exactly, because a small remainder would add up and leave the popup higher after each
  // score.
  EXPECT_EQ(popup->GetComponent<RectTransform>()->anchoredPosition, rest);
  EXPECT_EQ(ui.IndividualScoreText->color.a, 1.0f) << "ready to show again at full strength";
}

// A full-screen panel under a canvas on a screen of w x h pixels with the given safe area.
struct SafeCase {
  const char* name;
  int w, h;
  // In pixels, with y counted up from the bottom edge.
  Rect safe;
  // Positive offsetMin values move the lower left corner inwards, negative offsetMax values the
  // upper right corner.
  Vec2 offsetMin, offsetMax;  // in canvas units
};

// gtest prints the parameter through this operator; without it a failing case would show the
// struct as raw bytes.
std::ostream& operator<<(std::ostream& os, const SafeCase& c) { return os << c.name; }

class SafeArea : public ::testing::TestWithParam<SafeCase> {};

TEST_P(SafeArea, ThePanelKeepsClearOfTheUnsafeEdges) {
  const SafeCase c = GetParam();
  platform::HeadlessRig rig(1, c.w, c.h);
  rig.device.setSafeArea(c.safe);
  GameObject* panel = nullptr;
  rig.scene.Load([&](platform::Scene& s) {
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<RectTransform>()->stretch();
    panel = s.CreateObject("Panel", canvas);
    panel->AddComponent<RectTransform>()->stretch();
    panel->AddComponent<PinToSafeArea>();
  });
  rig.frames(1);
  auto* rt = panel->GetComponent<RectTransform>();
  EXPECT_NEAR(rt->offsetMin().x, c.offsetMin.x, 0.01f);
  EXPECT_NEAR(rt->offsetMin().y, c.offsetMin.y, 0.01f);
  EXPECT_NEAR(rt->offsetMax().x, c.offsetMax.x, 0.01f);
  EXPECT_NEAR(rt->offsetMax().y, c.offsetMax.y, 0.01f);
  EXPECT_EQ(panel->GetComponent<PinToSafeArea>()->lastSafeArea, c.safe);

  // On screen the panel covers exactly the safe area.
  const Rect r = rt->screenRect();
  // Checks the result again in pixels, where the expected values come straight from the case and
  // need no canvas factor.
  EXPECT_NEAR(r.x, c.safe.x, 0.05f);
  EXPECT_NEAR(r.y, c.safe.y, 0.05f);
  EXPECT_NEAR(r.width, c.safe.width, 0.05f);
  EXPECT_NEAR(r.height, c.safe.height, 0.05f);
}

// 1170 x 2532 scales the 1080-wide canvas by 13/12: 12/13 canvas units per pixel.
constexpr float kNotchK = 1080.0f / 1170.0f;

// In the notch case the safe area ends at 102 + 2289 = 2391, which leaves 2532 - 2391 = 141 px on
// top, or 141 x 12/13 = 130.15 canvas units. In the sides case 1170 - (60 + 1050) = 60 px remain
// on the right, the same as on the left.
INSTANTIATE_TEST_SUITE_P(
    Screens, SafeArea,
    ::testing::Values(SafeCase{"no_notch", 1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {0, 0}},
                      // A notch of 141 px at the top, a home bar of 102 px at the bottom.
                      SafeCase{"notch", 1170, 2532, {0, 102, 1170, 2289}, {0, 102 * kNotchK}, {0, -141 * kNotchK}},
                      // Rounded corners on the left and right only.
                      SafeCase{"sides", 1170, 2532, {60, 0, 1050, 2532}, {60 * kNotchK, 0}, {-60 * kNotchK, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SafeAreaChange, TheNextFrameFitsThePanelAgainOnce) {
  platform::HeadlessRig rig(1, 1170, 2532);
  GameObject* panel = nullptr;
  rig.scene.Load([&](platform::Scene& s) {
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<platform::Canvas>();
    panel = s.CreateObject("Panel", canvas);
    panel->AddComponent<RectTransform>()->stretch();
    panel->AddComponent<PinToSafeArea>();
  });
  rig.frames(2);
  auto* rt = panel->GetComponent<RectTransform>();
  EXPECT_EQ(rt->offsetMax(), Vec2(0, 0));

  const Rect notch{0, 102, 1170, 2289};
  rig.device.setSafeArea(notch);
  rig.frames(1);
  EXPECT_NEAR(rt->offsetMax().y, -141 * kNotchK, 0.01f);
  EXPECT_EQ(panel->GetComponent<PinToSafeArea>()->lastSafeArea, notch);
  const Vec2 min = rt->offsetMin(), max = rt->offsetMax();
  // The safe area stays the same over these frames, so both corners must keep their exact values;
  // insets applied on top of the earlier ones would push the panel further in.
  rig.frames(5);
  EXPECT_EQ(rt->offsetMin(), min);
  EXPECT_EQ(rt->offsetMax(), max);
}

}  // namespace
