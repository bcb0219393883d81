#include "content/enemies/enemy_content.h"

#include <string>
#include <utility>
#include <vector>

#include "enemies/bouncing_blocks.h"
#include "enemies/closing_pairs.h"
#include "enemies/conveyors.h"
#include "enemies/enemy_main.h"
#include "enemies/orbits.h"
#include "enemies/pivots.h"
#include "enemies/target_patterns.h"
#include "levelflow/GlobalVariables.h"
#include "platform/physics/collider2d.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

using platform::GameObject;
using platform::Quat;
using platform::Vec3;

namespace {

// Sizes are tuned for the ball: a unit sphere dropping along x = 0 from y = 9.24, meeting a
// 1.5 cube somewhere in y = -5..-2 (or held at -6, -5, -4). Every moving pattern leaves the
// drop line clear for part of its cycle and the waiting ball out of reach.
constexpr Vec3 kSliderBlock{2, 0.6f, 0.6f};     // sideways block: 30 frames over the drop line
constexpr Vec3 kRiserBlock{1.4f, 0.6f, 0.6f};   // up-and-down block on the drop line itself
constexpr Vec3 kPulseBlock{1.4f, 0.5f, 0.5f};   // its height pulses from here to +2 and back
constexpr Vec3 kJaw{3.5f, 0.8f, 0.8f};          // closing-pair cube
constexpr Vec3 kStackedJaw{3.5f, 0.7f, 0.7f};   // the composites' cubes, a little slimmer
constexpr Vec3 kMirrorCube{1.5f, 0.8f, 0.8f};
constexpr Vec3 kConveyor3{1.2f, 0.8f, 0.8f};    // three to a row: gaps of about 3
constexpr Vec3 kConveyor2{1.6f, 0.8f, 0.8f};    // two to a row: gaps of about 5
constexpr float kOrbitSphere = 1.2f;            // ring of radius 3.5 around the 1.5 target
constexpr Vec3 kRotor{7, 0.5f, 0.5f};           // its end crosses x = 0 for 89 of every 180 degrees
constexpr Vec3 kRotorPair{5, 0.4f, 0.4f};       // two of them: each just reaches the drop line
constexpr Vec3 kShellArm{0.6f, 7, 0.6f};        // radial bar: reaches just past x = 0 when level
constexpr Vec3 kDiagonalCube{1.2f, 1.2f, 1.2f};
constexpr Vec3 kFloorBar{3, 0.5f, 0.5f};        // under every target: a ball that falls through dies
constexpr Vec3 kFunnelBlock{1.6f, 0.6f, 0.6f};

class PieceMaker {
 public:
  PieceMaker(platform::Scene& s, platform::MaterialPtr mat)
      : scene_(s), mat_(std::move(mat)), cube_(platform::Mesh::cube()), sphere_(platform::Mesh::sphere()) {}

  // An empty object: a pattern root, a pivot, a row or a set.
  GameObject* group(const std::string& name, GameObject* parent, Vec3 at = {}) {
    GameObject* g = scene_.CreateObject(name, parent);
    g->transform.localPosition = at;
    return g;
  }

  // Makes `go` a hazard piece: visible, tagged, with a unit trigger the runtime scales to it.
  GameObject* dress(GameObject* go, bool round, Vec3 scale) {
    go->tag = "enemy";
    go->transform.localScale = scale;
    go->AddComponent<platform::MeshRenderer>(round ? sphere_ : cube_, mat_);
    if (round) platform::Collider2D::AddCircle(go, 0.5f, true);
    else platform::Collider2D::AddBox(go, {1, 1}, true);
    return go;
  }
  GameObject* box(const std::string& name, GameObject* parent, Vec3 scale, Vec3 at) {
    return dress(group(name, parent, at), false, scale);
  }
  GameObject* ball(const std::string& name, GameObject* parent, float diameter, Vec3 at) {
    return dress(group(name, parent, at), true, {diameter, diameter, diameter});
  }

 private:
  platform::Scene& scene_;
  platform::MaterialPtr mat_;
  platform::MeshPtr cube_;
  platform::MeshPtr sphere_;
};

void turnedBy(GameObject* go, float degrees) { go->transform.localRotation = Quat::euler(0, 0, degrees); }

template <class Pair>
void closingPair(PieceMaker& m, GameObject* row, Vec3 jaw, float W) {
  row->AddComponent<Pair>();
  // They start open, flush with the screen edges.
  m.box("cube_negetive", row, jaw, {jaw.x / 2 - W, 0, 0});
  m.box("cube_positive", row, jaw, {W - jaw.x / 2, 0, 0});
}

template <class Orbit>
void orbit(PieceMaker& m, GameObject* root, int spheres) {
  root->AddComponent<Orbit>();
  root->transform.localPosition = {0, -3, 0};
  // Their own places are set on every activation.
  for (int i = 0; i < spheres; ++i) m.ball("sphere" + std::to_string(i + 1), root, kOrbitSphere, {3.5f, 0, 0});
}

// A shell is a pivot whose child is the arm. Both arms hang down at rest and sweep up towards
// each other, meeting across the drop line when level.
template <class Shells>
void hangingShells(PieceMaker& m, GameObject* root) {
  root->AddComponent<Shells>();
  GameObject* left = m.group("cube1shell", root, {-6, 3, 0});
  m.box("cube1", left, kShellArm, {0, -3, 0});
  GameObject* right = m.group("cube2shell", root, {6, 3, 0});
  turnedBy(right, 180);  // its cube stands above the pivot: turned over, it hangs like the other
  m.box("cube2", right, kShellArm, {0, 3, 0});
}

// The pivot is at (0, 9) and turns; the sphere rides at the end of the arm.
template <class Arm>
void swingingArm(PieceMaker& m, GameObject* pivot, float armX, float diameter) {
  pivot->AddComponent<Arm>();
  pivot->transform.localPosition = {0, 9, 0};
  m.ball("sphere1", pivot, diameter, {armX, 0, 0});
}

template <class Diagonal>
void diagonalConveyor(PieceMaker& m, GameObject* root) {
  root->AddComponent<Diagonal>();
  for (int i = 1; i <= 4; ++i) m.box("cube" + std::to_string(i), root, kDiagonalCube, {});
}

}  // namespace

void buildHazardPatterns(platform::Scene& scene, GameObject* enemy1, platform::MaterialPtr enemyMat,
                         GameObject* obstacle) {
  enemy1->AddComponent<enemy_main>()->obstacle = obstacle;
  PieceMaker m(scene, std::move(enemyMat));
  const float W = GlobalVariables::GetScreenWidth(scene.device());

  std::vector<GameObject*> p;
  p.reserve(35);
  for (int i = 0; i < 35; ++i) p.push_back(m.group("pattern" + std::to_string(i), enemy1));

  // 0: the first levels teach the tap; nothing moves.

  // Bouncing sliders.
  p[1]->AddComponent<enemy1_script>();
  m.dress(p[1], false, kSliderBlock);
  closingPair<enemy2_script>(m, p[2], kJaw, W);
  closingPair<enemy3_script>(m, p[3], kJaw, W);
  closingPair<enemy4_script>(m, p[4], kJaw, W);
  p[11]->AddComponent<enemy11_script>();
  m.dress(p[11], false, kRiserBlock);
  p[17]->AddComponent<enemy17_script>();
  m.dress(p[17], false, kPulseBlock);

  p[21]->AddComponent<enemy21_script>();
  p[21]->transform.localPosition = {0, 4, 0};
  // They start apart and meet on the drop line.
  m.box("cube1", p[21], kMirrorCube, {-4, 0, 0});
  m.box("cube2", p[21], kMirrorCube, {4, 0, 0});

  p[22]->AddComponent<enemy22_script>();
  closingPair<enemy22_set1_script>(m, m.group("set1", p[22], {0, 1, 0}), kStackedJaw, W);
  closingPair<enemy22_set2_script>(m, m.group("set2", p[22], {0, -1, 0}), kStackedJaw, W);
  p[23]->AddComponent<enemy23_script>();
  closingPair<enemy23_set1_script>(m, m.group("set1", p[23]), kStackedJaw, W);
  // The second pair is a shade thinner so that both show where they overlap.
  closingPair<enemy23_set2_script>(m, m.group("set2", p[23]), {kStackedJaw.x, 0.5f, 0.9f}, W);

  // Wrapping conveyors.
  p[5]->AddComponent<enemy5_script>();
  for (int i = 1; i <= 3; ++i) m.box("cube_" + std::to_string(i), p[5], kConveyor3, {});
  p[6]->AddComponent<enemy6_script>();
  for (int i = 1; i <= 2; ++i) m.box("cube_" + std::to_string(i), p[6], kConveyor2, {});
  diagonalConveyor<enemy29_script>(m, p[28]);
  diagonalConveyor<enemy30_script>(m, p[29]);

  // Orbits around the target.
  orbit<enemy7_script>(m, p[7], 1);
  orbit<enemy8_script>(m, p[8], 2);
  orbit<enemy9_script>(m, p[9], 3);
  orbit<enemy10_script>(m, p[10], 4);
  orbit<enemy12_script>(m, p[12], 4);
  orbit<enemy13_script>(m, p[13], 1);
  orbit<enemy14_script>(m, p[14], 2);
  orbit<enemy20_script>(m, p[20], 4);

  // Rotors, swings and pulsing bars.
  p[15]->AddComponent<enemy15_script>();
  m.dress(p[15], false, kRotor);
  p[15]->transform.localPosition = {-2.5f, 4.5f, 0};
  turnedBy(p[15], 120);  // steep at first, so the first drop has a clear start

  p[16]->AddComponent<enemy16_script>();
  GameObject* bar1 = m.box("bar1", p[16], kRotorPair, {-2.5f, 5, 0});
  turnedBy(bar1, 120);
  GameObject* bar2 = m.box("bar2", p[16], kRotorPair, {2.5f, -1, 0});
  turnedBy(bar2, 60);

  hangingShells<enemy18_script>(m, p[18]);
  hangingShells<enemy19_script>(m, p[19]);
  hangingShells<enemy34_script>(m, p[33]);

  // This arm would swing over its pivot, above the screen's action: turned over, it swings
  // under it and across the drop line.
  swingingArm<enemy24_script>(m, p[24], 5, 2.0f);
  turnedBy(p[24], 180);

  p[25]->AddComponent<enemy25_script>();
  swingingArm<enemy25_script2>(m, m.group("arm", p[25]), -4, 1.8f);

  // Two arms under one pivot point, swinging as mirror images through two heights.
  p[26]->AddComponent<enemy26_script>();
  swingingArm<enemy26_script1>(m, m.group("arm1", p[26]), 6, 1.6f);
  swingingArm<enemy26_script2>(m, m.group("arm2", p[26]), -4, 1.6f);

  p[27]->AddComponent<enemy27_script>();
  m.box("cube_negetive", p[27], {5, 0.4f, 0.1f}, {-4, 0, 0});
  m.box("cube_positive", p[27], {5, 0.4f, 0.1f}, {4, 0, 0});

  p[34]->AddComponent<enemy35_script>();
  // Small enough to stay clear of the waiting ball even on the pivot of the highest target.
  m.ball("sphere1", p[34], kOrbitSphere, {5, 0, 0});

  // The target itself moves; below it waits a bar for a ball that falls through.
  p[30]->AddComponent<enemy31_script>();
  m.box("floor", p[30], kFloorBar, {0, -8, 0});
  p[31]->AddComponent<enemy32_script>();
  m.box("floor", p[31], kFloorBar, {0, -8, 0});

  // Static: a funnel the ball drops through untouched, and the bar under the target.
  p[32]->AddComponent<enemy33_script>();
  m.box("funnel_left", p[32], kFunnelBlock, {-1.9f, 2.5f, 0});
  m.box("funnel_right", p[32], kFunnelBlock, {1.9f, 2.5f, 0});
  m.box("floor", p[32], kFloorBar, {0, -8, 0});

  for (GameObject* pattern : p) pattern->SetActive(false);
}
