// Melts the jelly target: drives blend-shape weights of its skinned mesh in timed steps when
// the ball enters, keeps melting once the ball has passed through, and resets for the next drop.
#pragma once
#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"

namespace platform {
class SkinnedMeshRenderer;
}

class JellyMelt : public platform::Cloneable<JellyMelt, platform::Behaviour> {
 public:
  platform::RoutineHandle melt;     // the MeltJelly started last
  platform::RoutineHandle meltAll;  // the MeltAll started last
  int i = 0;                        // shared by every running melt: written as a weight, then raised

  JellyMelt() = default;
  // A copy is a fresh target: it must not be able to stop the original's sequences.
  JellyMelt(const JellyMelt& o) : Cloneable<JellyMelt, platform::Behaviour>(o), i(o.i) {}

  void StartMelt();
  void MeltAllJelly();
  void ResetJelly();

 private:
  platform::Routine MeltJelly();
  platform::Routine MeltAll();
  void SetWeight(int n, float v);
};
