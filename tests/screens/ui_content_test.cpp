// The built UI: what the controller and the ball are handed, which parts catch the pointer, that
// every screen fits on the screen, and the pictures the game swaps in.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ball/Ball_player.h"
#include "levelflow/Game_Controller.h"
#include "platform/ui/event_system.h"
#include "platform/ui/slider.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/LevelManager.h"
#include "screens_test_support.h"

using platform::GameObject;
using platform::Rect;
using platform::RectTransform;
using platform::Vec2;
using screens_test::UiSceneTest;

namespace {

TEST_F(UiSceneTest, TheControllerAndTheBallGetEveryUiReference) {
  Game_Controller* gc = nullptr;
  Ball_player* ball = nullptr;
  rig.scene.Load([&](platform::Scene& s) {
    // Present for their fields only: neither runs a hook here.
    gc = s.CreateObject("GameController")->AddComponent<Game_Controller>();
    // Disabled before the scene runs a frame, so the frame hooks stay quiet while buildUi can
    // still fill the fields.
    gc->setEnabled(false);
    ball = s.CreateObject("Player")->AddComponent<Ball_player>();
    ball->setEnabled(false);
    ui = buildUi(s, gc, ball);
  });
  // Every reference the play code follows is filled, and no two name the same thing: a label or
  // panel wired twice would show one number in two places and leave the other blank.
  const std::vector<std::pair<const char*, GameObject*>> objects = {
      {"Level_Slider", gc->Level_Slider},   {"Death_panel", gc->Death_panel},
      {"Credit_Panel", gc->Credit_Panel},   {"ContinueButton", gc->ContinueButton},
      {"LevelCompletePanel", gc->LevelCompletePanel}, {"ContinueAdButton", gc->ContinueAdButton},
      {"StarImage", gc->StarImage},         {"LevelMenu", gc->LevelMenu},
      {"LevelNoImage", gc->LevelNoImage},   {"WorldNoImage", gc->WorldNoImage},
      {"Finger", ball->Finger},             {"TutorialText", ball->TutorialText}};
  // A set keeps one copy of each pointer, so its size falls below the list's when two names share
  // an object: 12 names with one pair wired alike give 11.
  std::set<GameObject*> distinctObjects;
  for (const auto& [name, g] : objects) {
    // EXPECT and not ASSERT, so one run names all the missing references.
    EXPECT_NE(g, nullptr) << name;
    distinctObjects.insert(g);
  }
  EXPECT_EQ(distinctObjects.size(), objects.size());
  const std::vector<std::pair<const char*, platform::Text*>> labels = {
      {"Final_score_on_death", gc->Final_score_on_death}, {"levelCompleteScore", gc->levelCompleteScore},
      {"level_text", gc->level_text}, {"panel_level_text", gc->panel_level_text}, {"star_text", gc->star_text},
      {"IndividualScoreText", ball->IndividualScoreText}, {"score_text", ball->score_text}};
  std::set<platform::Text*> distinctLabels;
  for (const auto& [name, t] : labels) {
    EXPECT_NE(t, nullptr) << name;
    distinctLabels.insert(t);
  }
  // The same test by size for the 7 labels, kept apart from the objects because they are Text
  // components.
  EXPECT_EQ(distinctLabels.size(), labels.size());
  // The panels' digits the controller swaps in (their pictures are checked below).
  EXPECT_GE(gc->WorldNoSprites.size(), 9u);
  EXPECT_GE(gc->LevelNoSprites.size(), 5u);
  EXPECT_NE(gc->FreeFallSprite, nullptr);
  EXPECT_NE(ball->ns, nullptr);
  EXPECT_EQ(ui.levelManager->ball_player, ball);

  // What the game looks up on these objects is there.
  EXPECT_NE(ui.Level_Slider->GetComponent<platform::Slider>(), nullptr);
  EXPECT_NE(ui.StarImage->GetComponent<RectTransform>(), nullptr);
  EXPECT_NE(ui.TutorialText->GetComponent<platform::Text>(), nullptr);
  for (GameObject* g : {ui.ContinueButton, ui.ContinueAdButton})
    EXPECT_NE(g->GetComponent<platform::Button>(), nullptr);
  for (GameObject* g : {ui.WorldNoImage, ui.LevelNoImage}) EXPECT_NE(g->GetComponent<platform::Image>(), nullptr);

  // The credits buttons reach the controller.
  rig.frames(1);
  // The controller is still disabled, which holds back its frame hooks but not a method that a
  // button calls directly.
  click(ui.CreditsButton);
  EXPECT_TRUE(active(ui.Credit_Panel));
  click(ui.CreditBackButton);
  EXPECT_FALSE(active(ui.Credit_Panel));
}

TEST_F(UiSceneTest, OnlyMenusAndPanelsCatchThePointerNeverTheHud) {
  load();
  auto& es = rig.scene.ui();
  auto overUi = [&](Vec2 p) { return es.IsPointerOverUI(p); };
  EXPECT_TRUE(overUi({540, 960})) << "the main menu covers the game";
  // Play has to replace the main menu with the level select, since hiding LevelMenu below must
  // leave nothing that catches the pointer.
  click(ui.PlayButton);
  EXPECT_TRUE(overUi({100, 1800})) << "so does the level select";
  ui.LevelMenu->SetActive(false);

  // During play, with the tutorial up and a score showing, a tap anywhere reaches the game.
  ui.Finger->SetActive(true);
  // These parts start hidden, and a hidden part catches nothing, so the grid below would prove
  // little without showing them first.
  ui.TutorialText->SetActive(true);
  ui.IndividualScoreText->gameObject()->SetActive(true);
  // Samples every 40 px, x from 10 to 1050 and y from 10 to 1890, which makes 27 x 48 = 1296
  // points. ASSERT stops at the first hit, so one catching label does not report hundreds of
  // failures.
  for (float x = 10; x < 1080; x += 40)
    for (float y = 10; y < 1920; y += 40) ASSERT_FALSE(overUi({x, y})) << x << "," << y;

  for (GameObject* panel : {ui.Death_panel, ui.LevelCompletePanel, ui.Credit_Panel}) {
    panel->SetActive(true);
    // A point near the bottom edge, so a panel that caught the pointer only around its middle
    // would fail.
    EXPECT_TRUE(overUi({540, 60})) << panel->name;
    // Hidden again before the next round, or this panel would catch the pointer in place of the
    // next one.
    panel->SetActive(false);
  }
}

// Every visible rectangle of a screen lies on the screen, on a plain and on a tall notched phone.
class FitsOnScreen : public ::testing::TestWithParam<Vec2> {};

void collectVisible(GameObject* go, std::vector<GameObject*>& out) {
  // An inactive object hides everything below it, so the whole branch is dropped. Walking down
  // from the canvas this way makes the own flag of each object enough to tell what is visible.
  if (!go->activeSelf()) return;
  // An object without a RectTransform has no rectangle to check, but its children are still
  // visited.
  if (go->GetComponent<RectTransform>()) out.push_back(go);
  for (GameObject* c : go->children()) collectVisible(c, out);
}

TEST_P(FitsOnScreen, EveryScreenOfTheGameFits) {
  const int w = int(GetParam().x), h = int(GetParam().y);
  // Uses its own rig and not the fixture's, because the screen size is fixed when the rig is
  // constructed.
  platform::HeadlessRig rig(1, w, h);
  // Only the 2532 px phone passes this test. Its safe area is 2532 - 102 - 141 = 2289 px high, and
  // the other two phones keep the rig's own safe area.
  if (h > 2000) rig.device.setSafeArea({0, 102, float(w), float(h - 102 - 141)});
  UiObjects ui;
  rig.scene.Load([&](platform::Scene& s) { ui = buildUi(s, nullptr, nullptr); });
  rig.frames(1);

  auto check = [&](const char* screen) {
    rig.frames(1);  // let the safe area settle on what just opened
    std::vector<GameObject*> visible;
    collectVisible(ui.canvas, visible);
    for (GameObject* g : visible) {
      const Rect r = g->GetComponent<RectTransform>()->screenRect();
      // Half a pixel of slack absorbs float rounding when canvas units are scaled to pixels.
      EXPECT_GE(r.x, -0.5f) << screen << ": " << g->name;
      EXPECT_GE(r.y, -0.5f) << screen << ": " << g->name;
      EXPECT_LE(r.xMax(), w + 0.5f) << screen << ": " << g->name;
      EXPECT_LE(r.yMax(), h + 0.5f) << screen << ": " << g->name;
    }
  };
  // Parts that are normally hidden are switched on before each check, since collectVisible skips
  // inactive ones and would let a misplaced one pass.
  ui.Finger->SetActive(true);
  ui.TutorialText->SetActive(true);
  ui.IndividualScoreText->gameObject()->SetActive(true);
  ui.Credit_Panel->SetActive(true);
  check("main menu with credits");
  ui.Credit_Panel->SetActive(false);
  ui.MainMenu->SetActive(false);
  ui.LevelMenu->SetActive(true);
  ui.WorldFreeFallButton->SetActive(true);
  // Turns on all the children of the world buttons at once, so whatever state a button can be in,
  // its parts have been measured.
  for (GameObject* b : ui.WorldButtons)
    for (GameObject* c : b->children()) c->SetActive(true);
  check("level select");
  // Each screen is closed before the next opens, so a failure message names the screen that the
  // rectangle belongs to.
  ui.LevelMenu->SetActive(false);
  ui.Death_panel->SetActive(true);
  ui.ContinueAdButton->SetActive(true);
  check("failure");
  ui.Death_panel->SetActive(false);
  ui.LevelCompletePanel->SetActive(true);
  check("level complete");
}

INSTANTIATE_TEST_SUITE_P(Phones, FitsOnScreen, ::testing::Values(Vec2{1080, 1920}, Vec2{1170, 2532}, Vec2{720, 1280}),
                         [](const auto& info) {
                           // The casts matter: to_string on a float would give 1080.000000, and
                           // gtest does not accept a dot in a test name. The result is a name such
                           // as 1080x1920.
                           return std::to_string(int(info.param.x)) + "x" + std::to_string(int(info.param.y));
                         });

TEST_F(UiSceneTest, TheStarIconStaysJustLeftOfTheCounterForOneToThreeDigits) {
  load();
  auto* icon = ui.StarImage->GetComponent<RectTransform>();
  const Rect counter = ui.star_text->gameObject()->GetComponent<RectTransform>()->screenRect();
  const float digit = ui.star_text->fontSize * 0.7f;  // a generous digit width
  const struct {
    // The icon's x moves 15 units to the left for each further digit: 115, 100, 85.
    float x;
    int digits;
  } cases[] = {{115, 1}, {100, 2}, {85, 3}};
  for (auto c : cases) {
    icon->anchoredPosition = {c.x, -15};
    const Rect r = icon->screenRect();
    // The digits are taken to start at the icon's right edge and must end by the counter's right
    // edge, with 1 px to spare. At a font size of 40, for example, a digit counts as 28, so three
    // digits need 84.
    EXPECT_LE(r.xMax() + c.digits * digit, counter.xMax() + 1) << c.digits << " digits fit right of the icon";
    // The other bound: at most two and a half digit widths may stay unused, so the icon cannot
    // drift far to the left of the number.
    EXPECT_GE(r.xMax() + c.digits * digit, counter.xMax() - 2.5f * digit) << c.digits << " digits stay close";
    EXPECT_GT(r.y, counter.y - 1) << "level with the number";
    EXPECT_LT(r.yMax(), counter.yMax() + 1) << "level with the number";
  }
}

TEST_F(UiSceneTest, ThePicturesTheGameSwapsInAreAllThereAndDistinct) {
  load();
  // True when the sprite has a texture with at least one nearly opaque pixel, so a missing picture
  // and a fully transparent one both fail.
  auto painted = [](const platform::SpritePtr& s) {
    if (!s || !s->texture) return false;
    std::vector<uint8_t> scratch;
    const uint8_t* px = s->texture->pixels(scratch);
    if (!px) return false;
    // Four bytes per pixel with alpha last, so the loop starts at byte 3 and steps by 4. Casting
    // the width first makes the product size_t and not int.
    for (size_t i = 3; i < size_t(s->texture->width) * s->texture->height * 4; i += 4)
      if (px[i] > 200) return true;
    return false;
  };
  // Both ends of the range count: 1 to 8 must give 8 different sprites. Sprites are compared by
  // address, so the same sprite in two slots is caught.
  auto distinct = [&](const std::vector<platform::SpritePtr>& v, size_t from, size_t to) {
    std::set<const platform::Sprite*> seen;
    for (size_t i = from; i <= to; ++i) {
      EXPECT_TRUE(painted(v[i])) << i;
      seen.insert(v[i].get());
    }
    return seen.size() == to - from + 1;
  };
  // ASSERT, because the next line reads slot 8 and must not run on a shorter list.
  ASSERT_GE(ui.WorldNoSprites.size(), 9u);
  EXPECT_TRUE(distinct(ui.WorldNoSprites, 1, 8));
  ASSERT_GE(ui.LevelNoSprites.size(), 6u);
  // Covers slot 1 to the last one, however many there are; the check above guarantees at least
  // five.
  EXPECT_TRUE(distinct(ui.LevelNoSprites, 1, ui.LevelNoSprites.size() - 1));
  ASSERT_GE(ui.LevelNumberSprites.size(), 6u);
  EXPECT_TRUE(distinct(ui.LevelNumberSprites, 1, 5));
  // This list is checked from slot 0, unlike the number sprites above, so eight entries end at
  // slot 7.
  ASSERT_EQ(ui.UnlockedLevelSprites.size(), 8u);
  EXPECT_TRUE(distinct(ui.UnlockedLevelSprites, 0, 7));
  EXPECT_TRUE(painted(ui.FreeFallSprite));
  // The level manager holds its own lists, which must match the UI's entry for entry and in the
  // same order.
  EXPECT_EQ(ui.levelManager->UnlockedLevelSprites, ui.UnlockedLevelSprites);
  EXPECT_EQ(ui.levelManager->LevelNumberSprites, ui.LevelNumberSprites);
}

TEST_F(UiSceneTest, TheTutorialStartsHiddenWithItsFirstLine) {
  load();
  EXPECT_FALSE(active(ui.Finger));
  EXPECT_FALSE(active(ui.TutorialText));
  // The label can be read while its object is inactive, so the first line has to be there before
  // anything shows it.
  EXPECT_EQ(ui.TutorialText->GetComponent<platform::Text>()->text, "Tap to Drop");
  EXPECT_FALSE(active(ui.IndividualScoreText->gameObject()));
}

}  // namespace
