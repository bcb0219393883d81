// Closing pairs: two cubes that meet at the centre line like jaws and part to the screen edges,
// alone on a random row or two at a time under a composite that places them.
#pragma once
#include <cstdint>

#include "platform/core/math.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"

namespace hazard {

// Speeds in world units per frame: closing runs towards the centre line, opening towards the
// screen edges. A pair with its own row draws it on every activation; a composite's pair is
// placed by the composite instead.
struct PairMotion {
  float vClose;
  float vOpen;
  bool ownRow;
};

// cube_negetive works the left half of the screen and is the only one tested; cube_positive
// mirrors it. The step is never reset, so a pair resumes the way it was going.
class ClosingPair : public platform::Behaviour {
 public:
  explicit ClosingPair(PairMotion motion) : motion_(motion) {}
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  PairMotion motion_;
  platform::Ref<platform::GameObject> cube_negetive;
  platform::Ref<platform::GameObject> cube_positive;
  platform::Vec3 move{0.1f, 0, 0};
};

// Local heights of set1 and set2 above the composite's row.
struct CompositeRows {
  float set1;
  float set2;
};

// Two closing pairs, set1 and set2, on a random row in 3..5; both restart shut on the centre
// line, so each opens on its first frame.
class ClosingPairs : public platform::Behaviour {
 public:
  int32_t pos1 = 0;  // the row drawn at the last activation

  explicit ClosingPairs(CompositeRows rows) : rows_(rows) {}
  void Awake() override;
  void OnEnable() override;

 private:
  CompositeRows rows_;
  platform::Ref<platform::GameObject> set1;
  platform::Ref<platform::GameObject> set2;
};

}  // namespace hazard

class enemy2_script : public platform::Cloneable<enemy2_script, hazard::ClosingPair> {
 public:
  enemy2_script() : Cloneable({.vClose = 0.1f, .vOpen = 0.1f, .ownRow = true}) {}
};

// Closes slowly and springs open.
class enemy3_script : public platform::Cloneable<enemy3_script, hazard::ClosingPair> {
 public:
  enemy3_script() : Cloneable({.vClose = 0.1f, .vOpen = 0.5f, .ownRow = true}) {}
};

// Snaps shut and opens slowly.
class enemy4_script : public platform::Cloneable<enemy4_script, hazard::ClosingPair> {
 public:
  enemy4_script() : Cloneable({.vClose = 0.5f, .vOpen = 0.1f, .ownRow = true}) {}
};

// Two pairs a unit above and below the row.
class enemy22_script : public platform::Cloneable<enemy22_script, hazard::ClosingPairs> {
 public:
  enemy22_script() : Cloneable({.set1 = 1, .set2 = -1}) {}
};

// Two pairs on the same row, one over the other.
class enemy23_script : public platform::Cloneable<enemy23_script, hazard::ClosingPairs> {
 public:
  enemy23_script() : Cloneable({.set1 = 0, .set2 = 0}) {}
};

// The composites' set1 pairs spring open, their set2 pairs snap shut.
class enemy22_set1_script : public platform::Cloneable<enemy22_set1_script, hazard::ClosingPair> {
 public:
  enemy22_set1_script() : Cloneable({.vClose = 0.1f, .vOpen = 0.5f, .ownRow = false}) {}
};
class enemy22_set2_script : public platform::Cloneable<enemy22_set2_script, hazard::ClosingPair> {
 public:
  enemy22_set2_script() : Cloneable({.vClose = 0.5f, .vOpen = 0.1f, .ownRow = false}) {}
};
class enemy23_set1_script : public platform::Cloneable<enemy23_set1_script, hazard::ClosingPair> {
 public:
  enemy23_set1_script() : Cloneable({.vClose = 0.1f, .vOpen = 0.5f, .ownRow = false}) {}
};
class enemy23_set2_script : public platform::Cloneable<enemy23_set2_script, hazard::ClosingPair> {
 public:
  enemy23_set2_script() : Cloneable({.vClose = 0.5f, .vOpen = 0.1f, .ownRow = false}) {}
};
