// Handles held across frames: they resolve while their object lives and to null once it is
// freed, where a plain pointer would read freed memory.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/testing/headless_rig.h"

using namespace platform;

namespace {

class Marker : public Cloneable<Marker, Behaviour> {
 public:
  int value = 7;
};

// Keeps another object across frames and looks at it every frame, as the game's behaviours do.
class Watcher : public Cloneable<Watcher, Behaviour> {
 public:
  Ref<GameObject> other;
  Ref<Marker> otherMarker;
  int framesSeen = 0;
  int framesGone = 0;
  void Update() override {
    if (GameObject* o = other) framesSeen += o->activeSelf() ? 1 : 0;
    else ++framesGone;
  }
  // A routine argument lives across its waits, like a flight towards a screen corner.
  std::optional<int> readAfterWait;
  Routine readLater(Ref<Marker> m) {
    co_await seconds(0.5);
    readAfterWait = m ? m->value : -1;
  }
};

struct Pair {
  GameObject* watched = nullptr;
  GameObject* child = nullptr;
  Watcher* watcher = nullptr;
};

Pair build(Scene& s) {
  Pair p;
  p.watched = s.CreateObject("watched");
  p.watched->AddComponent<Marker>();
  p.child = s.CreateObject("child", p.watched);
  p.watcher = s.CreateObject("watcher")->AddComponent<Watcher>();
  p.watcher->other = p.watched;
  p.watcher->otherMarker = p.watched->GetComponent<Marker>();
  return p;
}

}  // namespace

TEST(Ref, ResolvesUntilTheEndOfTheDestroyFrameThenNull) {
  HeadlessRig rig;
  Pair p;
  rig.scene.Load([&](Scene& s) { p = build(s); });
  Ref<GameObject> child = p.child;
  rig.frames(3);
  EXPECT_EQ(p.watcher->framesSeen, 3);

  rig.scene.Destroy(p.watched);
  EXPECT_EQ(p.watcher->other.get(), p.watched);  // deferred: still there for the rest of the frame
  rig.frames(4);
  EXPECT_EQ(p.watcher->framesSeen, 4);  // its own frame, then gone
  EXPECT_EQ(p.watcher->framesGone, 3);
  EXPECT_EQ(p.watcher->other.get(), nullptr);
  EXPECT_EQ(p.watcher->otherMarker.get(), nullptr);
  EXPECT_EQ(child.get(), nullptr);  // went with its parent
  EXPECT_FALSE(p.watcher->other);
}

TEST(Ref, AReusedSlotDoesNotReviveAnOldRef) {
  HeadlessRig rig;
  Pair p;
  rig.scene.Load([&](Scene& s) { p = build(s); });
  Ref<GameObject> old = p.watched;
  rig.scene.Destroy(p.watched);
  rig.frames(1);
  // New objects take the freed slots; the old ref must not resolve to any of them.
  GameObject* fresh = rig.scene.CreateObject("fresh");
  GameObject* fresh2 = rig.scene.CreateObject("fresh2");
  EXPECT_EQ(old.get(), nullptr);
  EXPECT_TRUE(fresh->id().index == old.id().index || fresh2->id().index == old.id().index);
  Ref<GameObject> now = fresh;
  EXPECT_EQ(now.get(), fresh);
}

TEST(Ref, RoutineArgumentSeesItsObjectGone) {
  HeadlessRig rig;
  Pair p;
  rig.scene.Load([&](Scene& s) { p = build(s); });
  rig.frames(1);
  p.watcher->StartRoutine(p.watcher->readLater(p.watched->GetComponent<Marker>()));
  rig.scene.Destroy(p.watched, 0.2);
  rig.frames(20);
  EXPECT_EQ(p.watcher->readAfterWait, -1);

  // And while its object lives, it reads it.
  GameObject* keep = rig.scene.CreateObject("keep");
  keep->AddComponent<Marker>()->value = 3;
  p.watcher->StartRoutine(p.watcher->readLater(keep->GetComponent<Marker>()));
  rig.frames(20);
  EXPECT_EQ(p.watcher->readAfterWait, 3);
}

TEST(Ref, OutlivesItsScene) {
  Ref<Marker> kept;
  Ref<GameObject> empty;
  {
    HeadlessRig rig;
    rig.scene.Load([&](Scene& s) { kept = s.CreateObject("m")->AddComponent<Marker>(); });
    EXPECT_NE(kept.get(), nullptr);
  }
  EXPECT_EQ(kept.get(), nullptr);
  EXPECT_EQ(empty.get(), nullptr);
  empty = nullptr;
  EXPECT_EQ(empty.get(), nullptr);
}
