// Which UI elements catch the pointer, followed through the changes a running game makes between
// two tests: elements shown and hidden, components added, pictures switched off, canvases reordered.
#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/headless_rig.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

using namespace platform;

namespace {

struct PointerTargets : ::testing::Test {
  HeadlessRig rig;  // 1080x1920, the canvases' reference size: one unit is one pixel
  const Vec2 centre{540, 960};

  GameObject* canvas(int sortOrder) {
    GameObject* c = rig.scene.CreateObject("canvas");
    c->AddComponent<Canvas>()->sortOrder = sortOrder;
    return c;
  }
  // A 100x100 element at the centre of its canvas.
  GameObject* element(const char* name, GameObject* parent, bool picture, bool button) {
    GameObject* e = rig.scene.CreateObject(name, parent);
    e->AddComponent<RectTransform>();
    if (picture) e->AddComponent<Image>();
    if (button) e->AddComponent<Button>();
    return e;
  }
  std::vector<GameObject*> hits() { return rig.scene.ui().RaycastAll(centre); }
};

TEST_F(PointerTargets, FollowShowingHidingAddedComponentsAndPicturesSwitchedOff) {
  GameObject *root = nullptr, *panel = nullptr, *label = nullptr, *button = nullptr;
  rig.scene.Load([&](Scene&) {
    root = canvas(0);
    panel = element("panel", root, true, false);
    label = element("label", panel, false, false);  // a layout rectangle alone catches nothing
    button = element("button", panel, true, true);
  });
  EventSystem& ui = rig.scene.ui();
  EXPECT_EQ(hits(), (std::vector<GameObject*>{panel, button}));
  EXPECT_EQ(ui.buttonAt(centre), button->GetComponent<Button>());

  button->SetActive(false);
  EXPECT_EQ(hits(), (std::vector<GameObject*>{panel}));
  EXPECT_EQ(ui.buttonAt(centre), nullptr);
  button->SetActive(true);
  EXPECT_EQ(hits(), (std::vector<GameObject*>{panel, button}));

  label->AddComponent<Image>();
  EXPECT_EQ(hits(), (std::vector<GameObject*>{panel, label, button}));

  panel->GetComponent<Image>()->raycastTarget = false;  // read at every test, not remembered
  label->GetComponent<Image>()->enabled = false;
  EXPECT_EQ(hits(), (std::vector<GameObject*>{button}));
  button->GetComponent<Image>()->enabled = false;
  EXPECT_EQ(hits(), (std::vector<GameObject*>{button})) << "a button catches the pointer without its picture";

  root->SetActive(false);
  EXPECT_TRUE(hits().empty());
  EXPECT_TRUE(ui.activeButtons().empty());
  root->SetActive(true);
  rig.scene.Destroy(panel);
  rig.frames(1);
  EXPECT_TRUE(hits().empty());
  EXPECT_TRUE(ui.activeButtons().empty());
}

TEST_F(PointerTargets, SortOrderDecidesTheTopmostWhileButtonsKeepTheSceneOrder) {
  GameObject *low = nullptr, *high = nullptr, *a = nullptr, *b = nullptr;
  rig.scene.Load([&](Scene&) {
    low = canvas(0);
    high = canvas(5);
    a = element("a", low, true, true);
    b = element("b", high, true, true);
  });
  EventSystem& ui = rig.scene.ui();
  EXPECT_EQ(hits(), (std::vector<GameObject*>{a, b}));
  low->GetComponent<Canvas>()->sortOrder = 9;  // raised in place: the scene's shape is unchanged
  EXPECT_EQ(hits(), (std::vector<GameObject*>{b, a}));
  EXPECT_EQ(ui.buttonAt(centre), a->GetComponent<Button>());
  EXPECT_EQ(ui.activeButtons(), (std::vector<Button*>{a->GetComponent<Button>(), b->GetComponent<Button>()}));
  b->GetComponent<Button>()->interactable = false;
  EXPECT_EQ(ui.activeButtons(), (std::vector<Button*>{a->GetComponent<Button>()}));
}

}  // namespace
