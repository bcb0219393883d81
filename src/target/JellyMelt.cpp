/*
 * Melts the jelly by raising one shared counter and writing it out as blend-shape weights.
 * MeltJelly works in steps of 0.05 s and ends by itself, while MeltAll adds 5 every frame and has
 * no end of its own, so ResetJelly must stop it.
 */
#include "target/JellyMelt.h"

#include "platform/core/log.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

void JellyMelt::StartMelt() {
  i = 5;
  SetWeight(0, 5);
  SetWeight(9, static_cast<float>(i * 3));
  melt = StartRoutine(MeltJelly());
}

platform::Routine JellyMelt::MeltJelly() {
  for (;;) {
    // Each step adds 6 in all: alone, i goes 5, 11, 17 up to 47, then 53 ends it after eight
    // steps. The first step writes 5 to weight 0 and 11 to weight 10. A MeltAll running alongside
    // raises i too and shortens this.
    if (i >= 51) co_return;
    SetWeight(0, static_cast<float>(i));
    i = i + 1;
    i = i + 5;
    SetWeight(10, static_cast<float>(i));
    co_await platform::real_seconds(0.05);
  }
}

void JellyMelt::MeltAllJelly() {
  meltAll = StartRoutine(MeltAll());
  scene().log().line("Inside melt all jelly");
}

platform::Routine JellyMelt::MeltAll() {
  for (;;) {
    i = i + 5;
    SetWeight(0, static_cast<float>(i));
    co_await platform::next_frame();
  }
}

void JellyMelt::ResetJelly() {
  // The routines are stopped before the weights are cleared; one still running would write its
  // next weight over the zeros.
  if (melt) melt.stop();
  if (meltAll) meltAll.stop();
  SetWeight(0, 0);
  SetWeight(8, 0);
  SetWeight(9, 0);
  SetWeight(10, 0);
  scene().log().line("Inside reset jelly");
}

void JellyMelt::SetWeight(int n, float v) {
  // Looked up on every write rather than cached, so a spawned copy drives its own mesh.
  if (auto* skin = gameObject()->GetComponentInChildren<platform::SkinnedMeshRenderer>()) skin->SetWeight(n, v);
}
