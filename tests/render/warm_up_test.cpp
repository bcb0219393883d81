// What play's first frames draw is made while a menu hides the world: never in the first frame,
// a little at a time, without a visible pixel, and play's first frames then link nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/device/device.h"
#include "platform/device/sdl/sdl_window.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "render_test_support.h"

using namespace platform;
using render_test::material;
using render_test::seeThroughMaterial;

namespace {

// The game at its menu: a level's world (lit, see-through and flat surfaces, a sprite), a menu
// picture over all of it, and what appears only once play begins: the HUD's panel, a splash and
// a copy of a template.
struct MenuOverWorld : render_test::SceneRig {
  GameObject* menu = nullptr;
  GameObject* hud = nullptr;
  GameObject* splash = nullptr;
  GameObject* burst = nullptr;

  MenuOverWorld() {
    Scene& s = scene();
    mesh("wall", Mesh::cube(), material(ShaderKind::Lit, {0.9f, 0.5f, 0.6f, 1}), {0, 0, 4}, {8, 8, 1});
    mesh("ball", Mesh::sphere(), seeThroughMaterial({0.2f, 0.5f, 1, 0.5f}), {-1, 0, 0}, {1.5f, 1.5f, 1.5f});
    mesh("marker", Mesh::cube(), material(ShaderKind::Unlit, {1, 1, 0, 1}), {1.5f, 1, 0}, {0.5f, 0.5f, 0.5f});
    auto* star = s.CreateObject("star");
    star->transform.localPosition = {1, -2, 0};
    star->AddComponent<SpriteRenderer>()->color = {1, 0.8f, 0, 1};

    auto* canvasGo = s.CreateObject("Canvas");
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<RectTransform>();
    // The menu's backdrop is a picture, as the game's is, so the menu itself draws no panel.
    auto backdrop = std::make_shared<Texture>("backdrop", 4, 4);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) backdrop->set(x, y, {0.1f, 0.6f, 0.3f, 1});
    backdrop->opaque = true;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = backdrop;
    menu = element(canvasGo, "menu", {0, 0}, {1080, 1920});
    menu->AddComponent<Image>()->sprite = sprite;
    hud = element(canvasGo, "score backing", {0, 800}, {400, 120});
    auto* panel = hud->AddComponent<Image>();
    panel->color = {0, 0, 0, 0.5f};
    panel->cornerRadius = 30;
    hud->SetActive(false);

    splash = s.CreateObject("splash");
    auto* ps = splash->AddComponent<ParticleSystem>();
    ps->startColor = {1, 0.1f, 0.8f, 1};
    ps->startSpeed = {0, 0};
    ps->startSize = {0.5f, 0.5f};
    ps->startLifetime = {5, 5};
    ps->bursts.push_back({0, 20});
    splash->SetActive(false);

    // What play's first burst copies out: a lit solid with bands, a look the world has none of.
    burst = s.CreateTemplate("burst");
    burst->transform.localPosition = {0, 1.5f, 0};
    auto bands = material(ShaderKind::Lit, {0.3f, 0.9f, 0.4f, 1});
    bands->look.stripes = 4;
    burst->AddComponent<MeshRenderer>(Mesh::cube(), bands);
  }

  GameObject* element(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
    auto* go = scene().CreateObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return go;
  }

  void play() {
    menu->SetActive(false);
    hud->SetActive(true);
    splash->SetActive(true);
    scene().Instantiate(burst);
    rig.frames(2);
  }
};

// A renderer of its own on the tests' context: it starts where a launch does, nothing drawn yet.
std::vector<uint8_t> drawWith(GlRenderer& r, Scene& scene) {
  r.draw(scene, nullptr, scene.device().screenWidth, scene.device().screenHeight);
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  EXPECT_TRUE(r.readPixels(rgba, w, h));
  return rgba;
}

TEST(WarmUp, PlaysFirstProgramsAreMadeUnderTheMenuAfterItsFirstFrameAndUnseen) {
  auto& shared = render_test::sharedRenderer();
  SKIP_WITHOUT_GL(shared);
  shared.window().makeCurrent();
  MenuOverWorld game;
  game.scene().device().setScreen(shared.width(), shared.height());
  std::string error;
  auto renderer = GlRenderer::create(&error);
  ASSERT_TRUE(renderer) << error;
  const int atLaunch = renderer->programsLinked();

  // The first frame links nothing beyond what the renderer linked as it was made: it counts for
  // the launch.
  const std::vector<uint8_t> menuFrame = drawWith(*renderer, game.scene());
  EXPECT_EQ(renderer->programsLinked(), atLaunch);

  // Then a program a frame at most, and the menu looks the same in every one of them.
  int linked = atLaunch;
  for (int frame = 2; frame <= 12; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_TRUE(drawWith(*renderer, game.scene()) == menuFrame);
    EXPECT_LE(renderer->programsLinked() - linked, 1);
    linked = renderer->programsLinked();
  }
  EXPECT_GT(linked, atLaunch);

  // Play's first frames link nothing, and show what a renderer that never warmed up shows.
  game.play();
  const std::vector<uint8_t> playFrame = drawWith(*renderer, game.scene());
  EXPECT_TRUE(drawWith(*renderer, game.scene()) == playFrame);
  EXPECT_EQ(renderer->programsLinked(), linked);
  renderer.reset();

  auto cold = GlRenderer::create(&error);
  ASSERT_TRUE(cold) << error;
  EXPECT_TRUE(drawWith(*cold, game.scene()) == playFrame);
  // Play itself links them when nothing was made ahead.
  EXPECT_EQ(cold->programsLinked(), linked);
}

}  // namespace
