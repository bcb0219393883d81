/*
 * Scrolls the environment holder each physics step and recycles its three children, so that a
 * finite shaft seems endless. Separately, update_background turns the current level into a scroll
 * speed, a theme index from 0 to 7 and a music choice, then pushes that theme's colours to the
 * fog, materials, particles and ambient light. Start sets the speed and music but applies no
 * colours; those wait for update_background.
 */
#include "world/background_update.h"

#include <algorithm>

#include "levelflow/Game_Controller.h"
#include "levelflow/GlobalVariables.h"
#include "platform/render/environment.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "world/BackgroundMusicControl.h"

using platform::Rgba;

// The seven tables run in the same theme order, so one index across them all makes up a theme. An
// entry left out would still compile and leave a default colour at the end of its table.
background_update::background_update() {
  WallAlbeidos = {Rgba{0.7082592f, 0.8206162f, 0.8679245f}, Rgba{0.9245283f, 0.4817932f, 0.448309f},
                  Rgba{0.3466981f, 0.4109015f, 0.4622642f}, Rgba{0.6980392f, 0.5568628f, 0.4941177f},
                  Rgba{0.2666667f, 0.6235294f, 0.5764706f}, Rgba{0.7098039f, 0.4352942f, 0.3882353f},
                  Rgba{0.5184674f, 0.5599251f, 0.5754717f}, Rgba{0.5819038f, 0.4078431f, 0.7529412f}};
  WallEmissions = {Rgba{0.5187789f, 0.5393762f, 0.5471698f}, Rgba{0.1698113f, 0.09019608f, 0.08627451f},
                   Rgba{0.375445f, 0.4991632f, 0.5566038f},  Rgba{0.1559265f, 0.1195384f, 0.1070231f},
                   Rgba{0.1022417f, 0.5840786f, 0.3813261f}, Rgba{0.4125427f, 0.1529262f, 0.1384317f},
                   Rgba{0, 0, 0},                            Rgba{0.3732645f, 0.2959238f, 0.4716981f}};
  BackWallColors = {Rgba{0.9f, 0.9f, 0.9f},                   Rgba{0.9490197f, 0.572549f, 0.4392157f},
                    Rgba{0.172549f, 0.2666667f, 0.3764706f},  Rgba{0.3215686f, 0.7411765f, 0.6627451f},
                    Rgba{0.4156863f, 0.9058824f, 0.9803922f}, Rgba{0.9490197f, 0.572549f, 0.4392157f},
                    Rgba{0.3529412f, 0.3529412f, 0.2509804f}, Rgba{0.08627451f, 0.2901961f, 0.4431373f}};
  FogColors = {Rgba{0.9f, 0.9f, 0.9f},                   Rgba{0.9490197f, 0.572549f, 0.4392157f},
               Rgba{0.172549f, 0.2666667f, 0.3764706f},  Rgba{0.2411f, 0.8113208f, 0.5819346f},
               Rgba{0.4156863f, 0.9058824f, 0.9803922f}, Rgba{0.9339623f, 0.5462798f, 0.4185208f},
               Rgba{0.3742214f, 0.3764706f, 0.2470588f}, Rgba{0.1561499f, 0.2232556f, 0.2735849f}};
  JellyAlbeido = {Rgba{1, 0.467033f, 0}, Rgba{1, 1, 1}, Rgba{1, 1, 1}, Rgba{1, 1, 1},
                  Rgba{1, 0.1789066f, 0}, Rgba{1, 1, 1}, Rgba{1, 1, 1}, Rgba{1, 1, 1}};
  // Entries above 1 are high-intensity emission, not mistakes.
  JellyEmission = {Rgba{0.8301887f, 0.170847f, 0},        Rgba{0.3941413f, 0.115566f, 0.5f},
                   Rgba{0.2307401f, 0.799103f, 0.7912982f}, Rgba{0.2307401f, 0.799103f, 0.7912982f},
                   Rgba{2, 0.2094241f, 0},                  Rgba{0.325055f, 0.08810966f, 0.4150943f},
                   Rgba{0.944215f, 0.9528302f, 0.3460751f}, Rgba{1.380683f, 1.981132f, 0}};
  AmbientColors = {Rgba{0.7454045f, 0.913099f, 0.9822509f}, Rgba{0.4178852f, 0.1559265f, 0.1412633f},
                   Rgba{0.1620294f, 0.2462014f, 0.309469f},  Rgba{0.1559265f, 0.1169707f, 0.1094617f},
                   Rgba{0.2776789f, 0.9056604f, 0.8336625f}, Rgba{0.754717f, 0.3120962f, 0},
                   Rgba{0.8301887f, 0.67049f, 0.2623709f},   Rgba{0.8f, 0.95f, 1}};
}

void background_update::Start() {
  // No cap here, unlike update_background: the first-frame speed of a very high level is larger.
  up_speed_value = static_cast<float>(GlobalVariables::level) * 0.005f;
  up_speed = {0, up_speed_value, 0};
  changeNo = 1;
  bgm->SetBackgrounMusic();
}

void background_update::FixedUpdate() { background_rollup_always(); }

void background_update::background_rollup_always() {
  // Makes the speed independent of the step length, at 20 times up_speed in units per second:
  // level 10 has 0.05 and so moves 1 unit per second.
  float k = scene().time().fixedDeltaTime * 20;
  EnvironmentHolder->setPosition(EnvironmentHolder->position() + up_speed * k);
  // Counts whole 15-unit segments scrolled: y = 29.9 gives 29 / 15 = 1, and y = 30 gives 2.
  environmentYpos = static_cast<int32_t>(EnvironmentHolder->position().y) / 15;
  // changeNo is the next count to act on, so each segment boundary is handled once. The exact
  // match relies on a step being shorter than 15 units, so that no count is skipped.
  if (environmentYpos != changeNo) return;
  // The segment that has just left the top of the shaft goes below the other two.
  envNo = environmentYpos % 3;
  // Count 1 moves child 0, count 2 child 1, count 3 child 2, and count 4 child 0 again, so the
  // children must be ordered from top to bottom.
  platform::GameObject* segment = EnvironmentHolder->gameObject()->child(static_cast<size_t>((envNo + 2) % 3));
  platform::Vec3& p = segment->transform.localPosition;
  // 45 is three segments of 15 units, and the shift is local to the holder, so scrolling does not
  // disturb it.
  p = {p.x, p.y - 45, p.z};
  changeNo = changeNo + 1;
}

void background_update::update_background() {
  int32_t L = GlobalVariables::level;
  // True at levels 1, 6, 11 and so on, and still at every fifth endless level, such as 41 and 46.
  if (L % 5 == 1) bgm->SetBackgrounMusic();
  // The last level of a world makes the next world's music while it is played.
  bgm->PrepareFor(L + 1);

  // The cap takes hold at level 160, where 160 * 0.005 = 0.8.
  up_speed_value = std::min(static_cast<float>(L) * 0.005f, 0.8f);
  up_speed = {0, up_speed_value, 0};

  int n;
  if (L >= 1 && L <= 40) {
    // Levels 1 to 5 give 0, 6 to 10 give 1, and 36 to 40 give 7.
    n = (L - 1) / 5;
    Sprite_number = n;
  } else {
    // Endless levels cycle the themes from wherever the scene started.
    Sprite_number = Sprite_number + 1;
    // After theme 7 comes theme 0. Here the theme advances on each call, not once per five levels.
    if (Sprite_number == 8) Sprite_number = 0;
    // Sprite_number is public and may hold another value, so anything outside 1 to 7 falls back to
    // theme 0 instead of indexing past the tables.
    n = (Sprite_number >= 1 && Sprite_number <= 7) ? Sprite_number : 0;
  }

  scene().environment().fogColor = FogColors[n];
  // Must come before SetEnvironment, which reads cubeColor for the jelly's emission.
  cubeColor = JellyEmission[n];
  SetEnvironment(n);
  JellyEffectParticle->GetComponent<platform::ParticleSystem>()->startColor = cubeColor;
  gc->SetEnemyColour();
}

void background_update::SetEnvironment(int sprite_number) {
  platform::Material* jelly = obstacle_jelly->GetComponent<platform::MeshRenderer>()->material();
  jelly->SetColor("_Color", JellyAlbeido[sprite_number]);
  jelly->SetColor("_EmissionColor", cubeColor);

  for (platform::GameObject* wall : Walls) {
    platform::Material* m = wall->GetComponent<platform::MeshRenderer>()->material();
    m->SetColor("_Color", WallAlbeidos[sprite_number]);
    m->SetColor("_EmissionColor", WallEmissions[sprite_number]);
  }
  for (platform::GameObject* wall : BackgroundWalls)
    wall->GetComponent<platform::MeshRenderer>()->material()->SetColor("_Color", BackWallColors[sprite_number]);

  platform::Environment& env = scene().environment();
  env.ambientLight = AmbientColors[sprite_number];
  env.refresh();
}
