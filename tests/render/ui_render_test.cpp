// The UI and service overlays of a frame: labels, panels, sliders, button feedback, canvas order,
// and the banner, house ad and rate prompt drawn over everything.
#include <gtest/gtest.h>

#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/service_overlay_layout.h"
#include "platform/render/mesh.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "render_test_support.h"
#include "service_fakes.h"

using namespace platform;
using render_test::coverage;
using render_test::distance;

namespace {

// GoogleTest makes a new fixture for each test, so each starts with its own scene and one empty
// canvas, while the GL renderer is shared. A test adds elements, draws, and compares pixels inside
// their screen rectangles.
class UiRender : public ::testing::Test {
 protected:
  // Skipping here also skips the test's body, so no test runs with the canvas pointers still null.
  void SetUp() override {
    if (!render_test::sharedRenderer().ok())
      GTEST_SKIP() << "no GLES 3 context here: " << render_test::sharedRenderer().error();
    canvasGo = sc.scene().CreateObject("Canvas");
    canvas = canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<RectTransform>();
  }

  // An element anchored at the canvas centre, `pos` and `size` in canvas units (1080 x 1920 reference).
  GameObject* element(const std::string& name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
    // With no parent given the element goes on the fixture's canvas; a test with a second canvas
    // passes that one's object.
    auto* go = sc.scene().CreateObject(name, parent ? parent : canvasGo);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
  }
  // In screen pixels, y upwards, as atScreen and meanOver take them, not in the canvas units
  // elements are sized in.
  Rect rectOf(GameObject* go) { return go->GetComponent<RectTransform>()->screenRect(); }
  // Fraction of the rectangle's pixels that differ visibly from `c`.
  float inkIn(const RgbaImage& img, Rect r, Rgba c) {
    // Edges are cut to whole pixels and the far one is left out: x = 10.6 with width 5 reads
    // columns 10 to 14. The inner loop's header counts each pixel in n, whether it is ink or not.
    int n = 0, ink = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
      for (int x = int(r.x); x < int(r.x + r.width); ++x, ++n)
        if (distance(img.atScreen(x, y), c) > 0.15f) ++ink;
    // A rectangle without pixels gives 0 instead of dividing by zero, so a "less than" check on an
    // empty one passes.
    return n ? float(ink) / n : 0;
  }
  // What a frame shows where nothing is drawn, and so the background colour that ink is measured
  // against.
  Rgba fog() { return sc.scene().environment().fogColor; }

  render_test::SceneRig sc;
  GameObject* canvasGo = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(UiRender, TextShowsInsideItsRectAndFollowsItsAlignment) {
  auto* label = element("label", {0, 0}, {900, 200});
  auto* text = label->AddComponent<Text>();
  text->text = "SCORE 42";
  text->fontSize = 100;
  text->color = {1, 0.9f, 0.2f, 1};
  const Rect r = rectOf(label);
  // The outer thirds only; the middle one is left out because text may reach it under each
  // alignment.
  const Rect left{r.x, r.y, r.width / 3, r.height}, right{r.x + 2 * r.width / 3, r.y, r.width / 3, r.height};

  struct Case {
    TextAlign align;
    bool inkLeft, inkRight;
  };
  // The text has to be wide enough to reach both outer thirds when centred, yet short enough to
  // leave the far third empty when pushed to one side. Changing the string or font size can upset
  // either.
  for (const Case c : {Case{TextAlign::Center, true, true}, Case{TextAlign::Left, true, false},
                       Case{TextAlign::Right, false, true}}) {
    text->alignment = c.align;
    const RgbaImage img = sc.draw();
    EXPECT_GT(inkIn(img, r, fog()), 0.05f);
    // Comparing the two truth values checks both ways at once: ink where it is expected and none
    // where it is not.
    EXPECT_EQ(inkIn(img, left, fog()) > 0.02f, c.inkLeft) << int(c.align);
    EXPECT_EQ(inkIn(img, right, fog()) > 0.02f, c.inkRight) << int(c.align);
    // Nothing outside the label.
    EXPECT_LT(inkIn(img, {0, 0, float(img.width), r.y - 2}, fog()), 0.001f);
  }

  // Its own colour is in there, and the outline darkens the glyph edges.
  RgbaImage img = sc.draw();
  // This frame still has the loop's last alignment, Right. That does not matter here, as the whole
  // label is searched.
  int gold = 0, dark = 0;
  for (int y = int(r.y); y < int(r.y + r.height); ++y)
    for (int x = int(r.x); x < int(r.x + r.width); ++x) {
      const Rgba p = img.atScreen(x, y);
      if (distance(p, text->color) < 0.1f) ++gold;
      // The text colour adds up to 1 + 0.9 + 0.2 = 2.1, far above 0.9, so only outline pixels are
      // this dark. The second count, with the outline off, confirms it by finding none.
      if (p.r + p.g + p.b < 0.9f) ++dark;
    }
  EXPECT_GT(gold, 50);
  EXPECT_GT(dark, 20);
  text->outline = false;
  img = sc.draw();
  dark = 0;
  for (int y = int(r.y); y < int(r.y + r.height); ++y)
    for (int x = int(r.x); x < int(r.x + r.width); ++x) {
      const Rgba p = img.atScreen(x, y);
      if (p.r + p.g + p.b < 0.9f) ++dark;
    }
  EXPECT_EQ(dark, 0);
}

TEST_F(UiRender, LongTextWrapsOntoMoreLinesInANarrowRect) {
  auto* label = element("label", {0, 0}, {400, 600});
  auto* text = label->AddComponent<Text>();
  text->text = "Drop tap splash";
  text->fontSize = 70;
  const Rect r = rectOf(label);
  const RgbaImage img = sc.draw();
  // Three short lines stacked: ink in the top, middle and bottom thirds, none outside the width.
  for (int band = 0; band < 3; ++band) {
    // The bands are fifths of the height: 0.2 to 0.4, 0.4 to 0.6 and 0.6 to 0.8. Three centred
    // lines fall there, and the outermost fifths are not looked at.
    const Rect third{r.x, r.y + r.height * (0.2f + 0.2f * band), r.width, r.height * 0.2f};
    EXPECT_GT(inkIn(img, third, fog()), 0.02f) << "band " << band;
  }
  // Looks at the left side only, stopping 2 pixels short of the label to keep clear of edge
  // blending.
  EXPECT_LT(inkIn(img, {0, r.y, r.x - 2, r.height}, fog()), 0.001f);
}

TEST_F(UiRender, PanelsAndSlidersFillTheirRects) {
  auto* panel = element("panel", {0, 400}, {600, 300});
  auto* image = panel->AddComponent<Image>();
  image->color = {0.2f, 0.3f, 0.9f, 1};
  image->cornerRadius = 60;
  auto* bar = element("bar", {0, -400}, {800, 60});
  auto* slider = bar->AddComponent<Slider>();
  slider->fillColor = {1, 0.5f, 0, 1};
  slider->backgroundColor = {1, 1, 1, 1};
  // The fill ends a quarter of the way along, so the samples at 0.15 and 0.6 of the width fall
  // well to either side of it.
  slider->setValue(0.25f);

  const RgbaImage img = sc.draw();
  const Rect p = rectOf(panel);
  // The middle 40 percent each way, which the rounded corners do not reach.
  EXPECT_LT(distance(img.meanOver({p.x + p.width * 0.3f, p.y + p.height * 0.3f, p.width * 0.4f, p.height * 0.4f}),
                     image->color),
            0.02f);
  // Rounded: the very corner shows the sky, the edge's middle does not.
  EXPECT_LT(distance(img.atScreen(int(p.x + 1), int(p.y + 1)), fog()), 0.05f);
  // The same one pixel in from the left as the corner sample, but halfway up, where the edge is
  // straight.
  EXPECT_LT(distance(img.atScreen(int(p.x + 1), int(p.y + p.height / 2)), image->color), 0.05f);

  const Rect b = rectOf(bar);
  const int midY = int(b.y + b.height / 2);
  EXPECT_LT(distance(img.atScreen(int(b.x + b.width * 0.15f), midY), slider->fillColor), 0.05f);
  EXPECT_LT(distance(img.atScreen(int(b.x + b.width * 0.6f), midY), slider->backgroundColor), 0.05f);
}

TEST_F(UiRender, ButtonIsDarkerWhilePressedAndGreyWhenDisabled) {
  auto* go = element("button", {0, 0}, {500, 200});
  auto* image = go->AddComponent<Image>();
  image->color = {1, 0.4f, 0.6f, 1};
  auto* button = go->AddComponent<Button>();
  button->disabledColor = {0.5f, 0.5f, 0.5f, 1};
  const Rect r = rectOf(go);
  // Ten pixels in from each side, so blended edge pixels do not shift the mean.
  const Rect inner{r.x + 10, r.y + 10, r.width - 20, r.height - 20};

  const Rgba normal = sc.draw().meanOver(inner);
  EXPECT_LT(distance(normal, image->color), 0.02f);
  button->setPressed(true);
  const Rgba pressed = sc.draw().meanOver(inner);
  EXPECT_LT(pressed.r + pressed.g + pressed.b, normal.r + normal.g + normal.b - 0.2f);
  // Released first, so that the next frame shows the disabled tint alone and not the pressed one
  // as well.
  button->setPressed(false);
  button->interactable = false;
  const Rgba disabled = sc.draw().meanOver(inner);
  EXPECT_LT(distance(disabled, {0.5f, 0.2f, 0.3f, 1}), 0.02f);  // the colour times the disabled tint
}

TEST_F(UiRender, HigherCanvasDrawsOnTopAndHiddenElementsDoNot) {
  auto* low = element("low", {0, 0}, {400, 400});
  low->AddComponent<Image>()->color = {1, 0, 0, 1};
  auto* otherGo = sc.scene().CreateObject("Overlay");
  auto* other = otherGo->AddComponent<Canvas>();
  otherGo->AddComponent<RectTransform>();
  auto* high = element("high", {0, 0}, {200, 200}, otherGo);
  high->AddComponent<Image>()->color = {0, 1, 0, 1};
  const Vec2 centre{render_test::kWidth / 2.0f, render_test::kHeight / 2.0f};
  // Six pixels square at the screen's centre, where the red and green squares overlap.
  const Rect mid{centre.x - 3, centre.y - 3, 6, 6};

  other->sortOrder = 5;
  EXPECT_LT(distance(sc.draw().meanOver(mid), {0, 1, 0, 1}), 0.02f);
  // The first canvas keeps its default order, which lies between -5 and 5, so this one moves from
  // above it to below.
  other->sortOrder = -5;
  EXPECT_LT(distance(sc.draw().meanOver(mid), {1, 0, 0, 1}), 0.02f);
  // The green canvas is still the lower one, so green can only show if the hidden red square is
  // really not drawn.
  low->SetActive(false);
  EXPECT_LT(distance(sc.draw().meanOver(mid), {0, 1, 0, 1}), 0.02f);
  // Switches off the component, not the object, so both ways of hiding are covered.
  high->GetComponent<Image>()->enabled = false;
  EXPECT_GT(coverage(sc.draw(), fog(), 0.01f), 0.99f);
}

TEST_F(UiRender, SpriteImageKeepsItsShapeWhenAskedTo) {
  auto tex = std::make_shared<Texture>("bar", 8, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x) tex->set(x, y, {0, 0.8f, 0.2f, 1});
  auto sprite = std::make_shared<Sprite>();
  sprite->texture = tex;
  auto* go = element("pic", {0, 0}, {800, 800});
  auto* image = go->AddComponent<Image>();
  image->sprite = sprite;
  const Rect r = rectOf(go);
  // From 85 to 95 percent of the height. Stretched, the picture covers it; kept at 4:1 in 800 x
  // 800 it is a strip 200 high, from 37.5 to 62.5 percent, which leaves this band empty but still
  // holds `centre`.
  const Rect topBand{r.x + r.width * 0.4f, r.y + r.height * 0.85f, r.width * 0.2f, r.height * 0.1f};
  const Rect centre{r.x + r.width * 0.45f, r.y + r.height * 0.45f, r.width * 0.1f, r.height * 0.1f};

  EXPECT_LT(distance(sc.draw().meanOver(topBand), {0, 0.8f, 0.2f, 1}), 0.03f);
  image->preserveAspect = true;  // 4:1 in a square: a strip across the middle
  const RgbaImage img = sc.draw();
  EXPECT_LT(distance(img.meanOver(topBand), fog()), 0.02f);
  EXPECT_LT(distance(img.meanOver(centre), {0, 0.8f, 0.2f, 1}), 0.03f);
}

TEST_F(UiRender, WhatAnOpaqueFullScreenPanelHidesIsNotDrawnButWhatIsOverItIs) {
  // Ball and red square are there to be hidden: leaving them out must lower the count of draw
  // calls, which is how the test sees what the picture cannot show.
  sc.mesh("ball", Mesh::sphere(), render_test::material(ShaderKind::Lit, {0.9f, 0.1f, 0.1f, 1}), {0, 0, 0}, {3, 3, 3});
  element("under", {0, 600}, {300, 300})->AddComponent<Image>()->color = {1, 0, 0, 1};
  auto* panel = element("panel", {0, 0}, {1080, 1920});
  auto* image = panel->AddComponent<Image>();
  // Made after the panel under the same parent, so it is drawn over it; the red square, made
  // before, lies beneath.
  auto* over = element("over", {0, -600}, {300, 300});
  over->AddComponent<Image>()->color = {1, 1, 0, 1};
  const Rgba green{0, 0.6f, 0, 1};
  image->color = green;
  image->cornerRadius = 0;
  sc.draw();
  // Read straight after its draw, since the next one replaces it. This is the count that all later
  // frames are compared with.
  const int coveredCalls = render_test::sharedRenderer().renderer().lastDrawCalls();

  // Each case breaks one condition and keeps the other two: alpha just below 1, corners that are
  // not square, or a width of 1000 that bares 40 units on either side.
  const struct {
    const char* what;
    Rgba colour;
    float radius;
    Vec2 size;
  } showThrough[] = {
      {"translucent", {0, 0.6f, 0, 0.99f}, 0, {1080, 1920}},
      {"rounded corners", green, 40, {1080, 1920}},
      {"short of the edges", green, 0, {1000, 1920}},
  };
  for (const auto& c : showThrough) {
    SCOPED_TRACE(c.what);
    // Colour, radius and size are all set on each pass, so nothing carries over from the case
    // before.
    image->color = c.colour;
    image->cornerRadius = c.radius;
    panel->GetComponent<RectTransform>()->sizeDelta = c.size;
    sc.draw();
    EXPECT_GT(render_test::sharedRenderer().renderer().lastDrawCalls(), coveredCalls);
  }

  image->color = green;
  image->cornerRadius = 0;
  panel->GetComponent<RectTransform>()->sizeDelta = {1080, 1920};
  const RgbaImage img = sc.draw();
  // The same count again shows that the choice is made anew for each frame and does not stick
  // after a panel that let things through.
  EXPECT_EQ(render_test::sharedRenderer().renderer().lastDrawCalls(), coveredCalls);
  EXPECT_LT(inkIn(img, rectOf(over), {1, 1, 0, 1}), 0.05f);  // all but its anti-aliased rim
  // The probe is added after the picture was taken and has nothing to draw; it only yields the
  // screen rectangle of the red square, whose position and size it repeats.
  EXPECT_LT(inkIn(img, rectOf(element("probe", {0, 600}, {300, 300})), green), 0.01f);  // the red one is hidden
  // Not nearer to 1, because the yellow square takes 300 x 300 of 1080 x 1920 units, about 4
  // percent.
  EXPECT_GT(coverage(img, green, 0.02f), 0.9f);
}

TEST_F(UiRender, ServiceOverlaysDrawOverTheGame) {
  auto* panel = element("panel", {0, 0}, {1080, 1920});
  panel->AddComponent<Image>()->color = {0, 0.6f, 0, 1};
  render_test::FakeAds* ads = nullptr;
  render_test::FakeRate* rate = nullptr;
  // Fills in both pointers, through which the test sets what the ads and rating services report as
  // showing.
  Services services = render_test::fakeServices(&ads, &rate);
  // Worked out for the size of the drawn frame and the rig's safe area, so its rectangles can be
  // used on the picture directly.
  const auto layout = ServiceOverlayLayout::compute(render_test::kWidth, render_test::kHeight, sc.rig.device.safeArea());
  const Rgba game{0, 0.6f, 0, 1};

  // Nothing showing: the game as it is.
  EXPECT_GT(coverage(sc.draw(&services), game, 0.02f), 0.99f);

  ads->bannerView.created = ads->bannerView.visible = true;
  ads->bannerView.background = {0.1f, 0.1f, 0.5f, 1};
  ads->bannerView.text = "Splodge Pop";
  RgbaImage img = sc.draw(&services);
  const Rect strip = layout.banner(BannerPosition::BottomCenter);
  EXPECT_GT(inkIn(img, strip, game), 0.95f);
  // A band 300 pixels high across the full width, starting 2 above the banner: the game there must
  // be untouched.
  EXPECT_LT(inkIn(img, {0, strip.y + strip.height + 2, float(img.width), 300}, game), 0.001f);

  ads->adOverlay.visible = true;
  ads->adOverlay.kind = AdKind::Rewarded;
  ads->adOverlay.title = "Keep your run going";
  ads->adOverlay.secondsLeft = 3;
  img = sc.draw(&services);
  EXPECT_LT(coverage(img, game, 0.05f), 0.01f);  // the ad covers the whole game
  // Taken while the countdown runs, as the level the working close control is compared with.
  const Rgba closeWaiting = img.meanOver(layout.adClose);
  ads->adOverlay.secondsLeft = 0;
  ads->adOverlay.closable = true;
  img = sc.draw(&services);
  // The close control lights up once it works.
  EXPECT_GT(img.meanOver(layout.adClose).r, closeWaiting.r + 0.3f);

  // Clears the ad completely, since it would cover the game that must show around the prompt. The
  // banner stays on.
  ads->adOverlay = AdOverlay{};
  rate->promptView.visible = true;
  rate->promptView.title = "Enjoying Splodge Pop?";
  rate->promptView.message = "Please rate the game.";
  img = sc.draw(&services);
  EXPECT_GT(inkIn(img, layout.rateCard, game), 0.9f);
  for (const Rect& b : layout.rateButtons) EXPECT_GT(inkIn(img, b, game), 0.9f);
  // Around the dialog the game is dimmed, not hidden.
  const Rgba dimmed = img.meanOver({2, layout.rateCard.y + layout.rateCard.height + 10, 20, 20});
  // The game's green is 0.6, so a value between these limits means it was darkened but still shows
  // through.
  EXPECT_GT(dimmed.g, 0.15f);
  EXPECT_LT(dimmed.g, 0.5f);
}

}  // namespace
