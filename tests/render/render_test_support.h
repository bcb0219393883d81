// Small scenes for the renderer tests: a headless rig with a camera, objects placed in front of it,
// one shared offscreen renderer, and helpers to look at what came out.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/world/jelly_look.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/gl/offscreen_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/testing/headless_rig.h"

namespace render_test {

constexpr int kWidth = 270;
constexpr int kHeight = 480;

// One GL context for the whole test program: making one costs far more than drawing a frame.
inline platform::OffscreenRenderer& sharedRenderer() {
  static platform::OffscreenRenderer renderer(kWidth, kHeight);
  return renderer;
}

#define SKIP_WITHOUT_GL(renderer)                                                 \
  if (!(renderer).ok()) GTEST_SKIP() << "no GLES 3 context here: " << (renderer).error()

// A camera at z = -10 looking along +z at the origin, with a plain fog-coloured sky.
struct SceneRig {
  platform::HeadlessRig rig{1, kWidth, kHeight};
  platform::GameObject* camera = nullptr;

  SceneRig() {
    camera = rig.scene.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<platform::Camera>();
    camera->transform.localPosition = {0, 0, -10};
    auto& env = rig.scene.environment();
    env.fogColor = {0.55f, 0.8f, 0.95f, 1};
  }
  platform::Scene& scene() { return rig.scene; }

  platform::GameObject* mesh(const std::string& name, platform::MeshPtr m, platform::MaterialPtr mat,
                             platform::Vec3 at, platform::Vec3 scale = {1, 1, 1}) {
    auto* go = rig.scene.CreateObject(name);
    go->transform.localPosition = at;
    go->transform.localScale = scale;
    go->AddComponent<platform::MeshRenderer>(std::move(m), std::move(mat));
    return go;
  }

  // Where a world point lands on the picture.
  platform::Vec2 screenOf(platform::Vec3 world) const {
    auto* cam = camera->GetComponent<platform::Camera>();
    const platform::Vec3 s = cam->worldToScreen(world, float(kWidth), float(kHeight));
    return {s.x, s.y};
  }

  platform::RgbaImage draw(const platform::Services* services = nullptr) {
    platform::RgbaImage img;
    auto& r = sharedRenderer();
    EXPECT_TRUE(r.render(rig.scene, services, img));
    snapshot();
    return img;
  }

  // With SPLODGE_RENDER_SNAPSHOTS=DIR every drawn frame is also saved there, named by test.
  void snapshot() {
    const char* dir = std::getenv("SPLODGE_RENDER_SNAPSHOTS");
    if (!dir) return;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';
    sharedRenderer().savePng(std::string(dir) + "/" + name + "_" + std::to_string(++shots_) + ".png");
  }

 private:
  int shots_ = 0;
};

inline platform::MaterialPtr material(platform::ShaderKind kind, platform::Rgba colour,
                                      platform::Rgba emission = {0, 0, 0, 1}) {
  auto m = std::make_shared<platform::Material>("test", kind);
  m->setColor(colour);
  m->SetColor("_EmissionColor", emission);
  return m;
}

// A lit body seen through itself: the game's jelly.
inline platform::MaterialPtr seeThroughMaterial(platform::Rgba colour, platform::Rgba emission = {0, 0, 0, 1}) {
  auto m = material(platform::ShaderKind::Lit, colour, emission);
  m->look = jellyLook();
  return m;
}

inline float distance(platform::Rgba a, platform::Rgba b) {
  return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

// Fraction of the picture within `tolerance` of `colour`.
inline float coverage(const platform::RgbaImage& img, platform::Rgba colour, float tolerance = 0.04f) {
  long n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (distance(img.atScreen(x, y), colour) <= tolerance) ++n;
  return float(n) / float(img.width * img.height);
}

}  // namespace render_test
