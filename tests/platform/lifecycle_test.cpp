// Hook order and activation rules of the scene runtime, observed with probe behaviours.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/testing/headless_rig.h"

using namespace platform;

namespace {

// Tests drive a scene held by a headless rig. Each one builds objects inside a Load callback,
// advances time in frames of 1/30 s, and compares what the small behaviours below recorded with
// the expected order or count. Probes write to the vector this pointer names, and stay silent
// while it is null; the later helpers carry their own trace pointer instead. Expected frame counts
// follow from the frame length, so changing it would shift most of the timing checks.
std::vector<std::string>* gTrace = nullptr;

class Probe : public Cloneable<Probe, Behaviour> {
 public:
  // Prefixes each trace entry, as in "a1:Awake", so that one vector can show the order across
  // several objects.
  std::string id;
  int awakes = 0, enables = 0, starts = 0, updates = 0, disables = 0, destroys = 0;
  explicit Probe(std::string i = "") : id(std::move(i)) {}
  // Probes also run in tests that never set a trace, so the null check lets those tests rely on
  // the counters alone.
  void note(const char* what) { if (gTrace) gTrace->push_back(id + ":" + what); }
  void Awake() override { ++awakes; note("Awake"); }
  void OnEnable() override { ++enables; note("OnEnable"); }
  void Start() override { ++starts; note("Start"); }
  // Counted but not traced, so a trace holds only lifecycle changes however many frames pass.
  void Update() override { ++updates; }
  void OnDisable() override { ++disables; note("OnDisable"); }
  void OnDestroy() override { ++destroys; note("OnDestroy"); }
};

class Waiter : public Cloneable<Waiter, Behaviour> {
 public:
  // Holds clock readings from the two wait routines but frame numbers from everyFrame. Tests
  // mostly use its size to tell how far a routine has got.
  std::vector<double> stamps;
  RoutineHandle handle;
  // Stamps once before the wait and once after it, so one entry means still waiting and two mean
  // finished. The routine reads members after resuming, so the Waiter has to outlive it.
  Routine waitGame(double t) {
    stamps.push_back(scene().time().time);
    co_await seconds(t);
    stamps.push_back(scene().time().time);
  }
  // Same shape as waitGame, but both the wait and the stamps use the real clock, which timeScale
  // does not slow.
  Routine waitReal(double t) {
    stamps.push_back(scene().time().realtime);
    co_await real_seconds(t);
    stamps.push_back(scene().time().realtime);
  }
  // Has no end of its own: it goes on stamping once a frame until its handle is stopped or its
  // object is deactivated.
  Routine everyFrame() {
    for (;;) {
      stamps.push_back(double(scene().time().frameCount));
      co_await next_frame();
    }
  }
};

class Caller : public Cloneable<Caller, Behaviour> {
 public:
  int calls = 0;
  // Stays at -1 until the first call, a value the scene clock does not give in these tests.
  double calledAt = -1;
  // Invoke finds an operation by its text name, so the name has to be registered before anything
  // can be scheduled under it.
  Caller() { Register("Ping", &Caller::Ping); }
  void Ping() { ++calls; calledAt = scene().time().time; }
};

// Borrowed pointers into the scene, which stay usable only while the scene keeps the objects. The
// root holds a and b, and a holds a1.
struct Tree {
  GameObject* root;
  GameObject* a;
  GameObject* b;
  GameObject* a1;
};

// Probes are added in the order root, a, b, a1, which differs from the depth-first order root, a,
// a1, b. A trace in the second order therefore comes from the hierarchy and not from the order of
// adding.
Tree buildTree(Scene& s) {
  Tree t;
  t.root = s.CreateObject("root");
  t.a = s.CreateObject("a", t.root);
  t.b = s.CreateObject("b", t.root);
  t.a1 = s.CreateObject("a1", t.a);
  t.root->AddComponent<Probe>("root");
  t.a->AddComponent<Probe>("a");
  t.b->AddComponent<Probe>("b");
  t.a1->AddComponent<Probe>("a1");
  return t;
}

}  // namespace

TEST(Lifecycle, SubtreeActivationRunsParentFirstThenChildrenInIndexOrder) {
  HeadlessRig rig;
  Tree t;
  // The root is switched off inside the callback, before the load wakes anything. Switched off
  // after Load, the probes would already be awake and the trace below would lack its Awake
  // entries.
  rig.scene.Load([&](Scene& s) { t = buildTree(s); t.root->SetActive(false); });
  std::vector<std::string> trace;
  gTrace = &trace;
  t.root->SetActive(true);
  // Awake and OnEnable run as a pair on each object before the walk goes deeper, and the whole of
  // a's subtree is done before b.
  EXPECT_EQ(trace, (std::vector<std::string>{"root:Awake", "root:OnEnable", "a:Awake", "a:OnEnable", "a1:Awake",
                                             "a1:OnEnable", "b:Awake", "b:OnEnable"}));
  trace.clear();
  t.root->SetActive(false);
  EXPECT_EQ(trace, (std::vector<std::string>{"root:OnDisable", "a:OnDisable", "a1:OnDisable", "b:OnDisable"}));
  // The trace is declared after the rig and so is destroyed first. Clearing the pointer keeps
  // hooks that run while the rig is torn down from writing to a dead vector.
  gTrace = nullptr;
}

TEST(Lifecycle, AwakeAndStartOnceEnableOnEveryActivation) {
  HeadlessRig rig;
  Tree t;
  rig.scene.Load([&](Scene& s) { t = buildTree(s); });
  auto* p = t.a1->GetComponent<Probe>();
  // The first frame runs Start and one Update, so the loop begins with one enable and one update
  // already counted.
  rig.frames(1);
  // Each round gives one disable, one enable, one frame off and one frame on. Three rounds on top
  // of the first frame make 4 enables, 3 disables and 4 updates.
  for (int i = 0; i < 3; ++i) {
    t.a->SetActive(false);
    rig.frames(1);
    t.a->SetActive(true);
    rig.frames(1);
  }
  EXPECT_EQ(p->awakes, 1);
  EXPECT_EQ(p->starts, 1);
  EXPECT_EQ(p->enables, 4);
  EXPECT_EQ(p->disables, 3);
  EXPECT_EQ(p->updates, 4);  // only frames while active
}

TEST(Lifecycle, ChildInactiveItselfStaysQuietWhenParentActivates) {
  HeadlessRig rig;
  Tree t;
  rig.scene.Load([&](Scene& s) { t = buildTree(s); t.a1->SetActive(false); t.root->SetActive(false); });
  t.root->SetActive(true);
  EXPECT_EQ(t.a->GetComponent<Probe>()->enables, 1);
  // Awake is held back too, not just OnEnable: an object that has not yet been active in the
  // hierarchy has not been woken.
  EXPECT_EQ(t.a1->GetComponent<Probe>()->awakes, 0);
  EXPECT_FALSE(t.a1->activeInHierarchy());
}

// The deepest object is asked after every change above it, so a remembered answer that missed
// one shows; its behaviour's updates show the frame loop sees the same.
TEST(Lifecycle, ActiveInHierarchyFollowsEveryChangeAboveIt) {
  HeadlessRig rig;
  Tree t;
  GameObject* shelf = nullptr;
  // The shelf starts inactive and outside the tree, so moving a1 under it changes a1's answer
  // without touching a1's own flag.
  rig.scene.Load([&](Scene& s) { t = buildTree(s); shelf = s.CreateObject("shelf"); shelf->SetActive(false); });
  rig.frames(1);
  auto* leaf = t.a1->GetComponent<Probe>();
  struct Step {
    const char* what;
    std::function<void()> change;
    bool active;
  };
  // The steps build on each other: each begins from the state the one before left, so their order
  // matters.
  const std::vector<Step> steps = {
      {"root off", [&] { t.root->SetActive(false); }, false},
      {"root on", [&] { t.root->SetActive(true); }, true},
      {"parent off", [&] { t.a->SetActive(false); }, false},
      {"parent on", [&] { t.a->SetActive(true); }, true},
      {"moved under an inactive object", [&] { t.a1->SetParent(shelf); }, false},
      {"that object on", [&] { shelf->SetActive(true); }, true},
      {"moved back", [&] { t.a1->SetParent(t.a); }, true},
      {"itself off", [&] { t.a1->SetActive(false); }, false},
      {"itself on", [&] { t.a1->SetActive(true); }, true},
  };
  for (const Step& s : steps) {
    static_cast<void>(t.a1->activeInHierarchy());  // an answer to remember, just before the change
    s.change();
    EXPECT_EQ(t.a1->activeInHierarchy(), s.active) << s.what;
    const int before = leaf->updates;
    rig.frames(1);
    // The counter is compared with its value just before the frame, so one step's updates cannot
    // hide an error in the next.
    EXPECT_EQ(leaf->updates - before, s.active ? 1 : 0) << s.what;
  }
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  HeadlessRig rig;
  Tree t;
  rig.scene.Load([&](Scene& s) { t = buildTree(s); });
  rig.frames(1);
  auto* p = t.a1->GetComponent<Probe>();
  rig.scene.Destroy(t.a, 0.1);
  // Two frames are 0.067 s, short of the 0.1 s delay, and four are 0.133 s, past it. Checking on
  // either side avoids the third frame, which falls right on the limit.
  rig.frames(2);
  EXPECT_NE(rig.scene.FindByName("a"), nullptr);
  EXPECT_EQ(p->destroys, 0);
  rig.frames(2);
  EXPECT_EQ(rig.scene.FindByName("a"), nullptr);
  // Destroying a takes its child along, while b stays as the root's one remaining child. The probe
  // pointer is not read once the destruction is due.
  EXPECT_EQ(rig.scene.FindByName("a1"), nullptr);
  EXPECT_EQ(t.root->childCount(), 1u);
}

TEST(Routines, GameTimeWaitsFollowTimeScaleRealTimeWaitsDoNot) {
  HeadlessRig rig;
  Waiter* w = nullptr;
  rig.scene.Load([&](Scene& s) { w = s.CreateObject("w")->AddComponent<Waiter>(); });
  rig.frames(1);
  // Each frame now adds 1/60 s of game time, so a wait of 0.5 s takes 30 frames instead of 15.
  rig.scene.time().timeScale = 0.5f;
  w->StartRoutine(w->waitGame(0.5));
  rig.frames(29);
  ASSERT_EQ(w->stamps.size(), 1u);  // 29 frames at half speed are < 0.5 s of game time
  rig.frames(1);
  ASSERT_EQ(w->stamps.size(), 2u);
  EXPECT_NEAR(w->stamps[1] - w->stamps[0], 0.5, 1e-6);

  w->stamps.clear();
  w->StartRoutine(w->waitReal(0.5));
  // The time scale is still one half, yet 15 frames of 1/30 s are enough here. After 14 only 0.467
  // s of real time has passed.
  rig.frames(14);
  EXPECT_EQ(w->stamps.size(), 1u);
  rig.frames(1);
  EXPECT_EQ(w->stamps.size(), 2u);
}

TEST(Routines, StoppedByHandleOrByDeactivationAndFirstStepRunsAtOnce) {
  HeadlessRig rig;
  Waiter* w = nullptr;
  GameObject* go = nullptr;
  rig.scene.Load([&](Scene& s) { go = s.CreateObject("w"); w = go->AddComponent<Waiter>(); });
  rig.frames(1);
  RoutineHandle h = w->StartRoutine(w->everyFrame());
  EXPECT_EQ(w->stamps.size(), 1u);  // ran its first step inside StartRoutine
  rig.frames(3);
  // One stamp from the start and one for each of the three frames.
  EXPECT_EQ(w->stamps.size(), 4u);
  h.stop();
  rig.frames(3);
  EXPECT_EQ(w->stamps.size(), 4u);
  EXPECT_FALSE(h.running());

  // The fifth stamp is made inside this call. The object then goes off and on before a frame
  // passes, so a routine that was only paused would add three more.
  w->StartRoutine(w->everyFrame());
  go->SetActive(false);
  go->SetActive(true);
  rig.frames(3);
  EXPECT_EQ(w->stamps.size(), 5u);  // deactivation ended it for good
  EXPECT_EQ(rig.scene.runningRoutines(), 0u);
}

TEST(Scheduled, RunsOnceAfterTheDelayEvenWhileInactive) {
  HeadlessRig rig;
  Caller* c = nullptr;
  GameObject* go = nullptr;
  rig.scene.Load([&](Scene& s) { go = s.CreateObject("c"); c = go->AddComponent<Caller>(); });
  rig.frames(1);
  double t0 = rig.scene.time().time;
  // A delay of 1.5 s is 45 frames: after 44 the clock has moved 1.467 s and nothing may have run
  // yet.
  c->Invoke("Ping", 1.5);
  go->SetActive(false);
  rig.frames(44);
  EXPECT_EQ(c->calls, 0);
  rig.frames(1);
  EXPECT_EQ(c->calls, 1);
  EXPECT_NEAR(c->calledAt - t0, 1.5, 1e-4);
  // Two more seconds exceed the delay, so a call that repeated itself would show up here.
  rig.frames(60);
  EXPECT_EQ(c->calls, 1);
}

TEST(Templates, CopiesAreDeepAndIndependent) {
  HeadlessRig rig;
  GameObject* tmpl = nullptr;
  rig.scene.Load([&](Scene& s) {
    tmpl = s.CreateTemplate("Burst");
    tmpl->tag = "fx";
    // Parenting the piece to the template makes it part of the template, so it is copied along
    // with it and its probe stays unwoken.
    auto* child = s.CreateObject("piece", tmpl);
    child->transform.localPosition = {1, 0, 0};
    child->AddComponent<Probe>("piece");
  });
  EXPECT_EQ(tmpl->child(0)->GetComponent<Probe>()->awakes, 0);  // templates run nothing
  GameObject* a = rig.scene.Instantiate(tmpl, {5, 5, 0}, Quat::identity());
  GameObject* b = rig.scene.Instantiate(tmpl, {-5, 0, 0}, Quat::identity());
  ASSERT_EQ(a->childCount(), 1u);
  EXPECT_EQ(a->tag, "fx");
  // The child keeps its local offset: the copy's position (5, 5, 0) plus (1, 0, 0).
  EXPECT_EQ(a->child(0)->transform.position(), Vec3(6, 5, 0));
  // Changes to one copy must reach neither the other copy nor the template, so the checks after
  // this look at both.
  a->child(0)->GetComponent<Probe>()->id = "changed";
  a->child(0)->transform.localPosition = {9, 9, 9};
  EXPECT_EQ(b->child(0)->GetComponent<Probe>()->id, "piece");
  EXPECT_EQ(tmpl->child(0)->transform.localPosition, Vec3(1, 0, 0));
  // No frame has been run, so Awake happened during Instantiate itself.
  EXPECT_EQ(a->child(0)->GetComponent<Probe>()->awakes, 1);
  // The template carries the same tag and was made first, but the search passes it over and finds
  // the first copy.
  EXPECT_EQ(rig.scene.FindWithTag("fx"), a);
}

TEST(Reload, RebuildsTheSceneAndKeepsSurvivors) {
  HeadlessRig rig;
  int builds = 0;
  GameObject* keeper = nullptr;
  // The scene keeps this callback and runs it again on reload, so the locals it captures must
  // still be alive then. The check on keeper stops the second build from making another survivor.
  rig.scene.Load([&](Scene& s) {
    ++builds;
    s.CreateObject("level");
    if (!keeper) {
      keeper = s.CreateObject("keeper");
      s.DontDestroyOnLoad(keeper);
    }
  });
  GameObject* firstLevel = rig.scene.FindByName("level");
  rig.scene.RequestReload();
  // The request takes effect while a frame runs, so the second build is counted only after this.
  rig.frames(1);
  EXPECT_EQ(builds, 2);
  // Comparing pointers shows that the same object survived, not that a new one took its name.
  EXPECT_EQ(rig.scene.FindByName("keeper"), keeper);
  int levels = 0;
  for (auto& o : rig.scene.objects()) levels += o->name == "level";
  // A count of two would mean the first build's level was left behind.
  EXPECT_EQ(levels, 1);
  (void)firstLevel;
}

namespace {

// Notes its hooks in one shared trace, so the order across objects shows.
class Orderly : public Cloneable<Orderly, Behaviour> {
 public:
  std::string id;
  // Borrowed, and used by the hooks without a null check, so it must be set before the first of
  // them runs. A copy made from a template writes to the same vector.
  std::vector<std::string>* trace = nullptr;
  explicit Orderly(std::string i = "", std::vector<std::string>* t = nullptr) : id(std::move(i)), trace(t) {}
  void Start() override { trace->push_back(id + ":Start"); }
  void FixedUpdate() override { trace->push_back(id + ":Fixed"); }
  void Update() override { trace->push_back(id + ":Update"); }
};

// Switches an object on from inside the physics step, as a contact handler does.
class SwitchOnInFixedUpdate : public Cloneable<SwitchOnInFixedUpdate, Behaviour> {
 public:
  GameObject* target = nullptr;
  void FixedUpdate() override {
    if (target) target->SetActive(true);
    // Clearing the target makes the switch happen once, so later fixed steps leave the object as
    // it is.
    target = nullptr;
  }
};

// Runs `act` once, from its next Update; has no FixedUpdate of its own.
class ActInUpdate : public Cloneable<ActInUpdate, Behaviour> {
 public:
  std::function<void()> act;
  void Update() override {
    // The function is taken out and the member emptied before the call, so it runs once and may
    // itself set a new one.
    if (act) std::exchange(act, nullptr)();
  }
};

// Has no hooks of its own: the frame's walks pass it by.
class Idle : public Cloneable<Idle, Behaviour> {};

}  // namespace

// The frame calls only the behaviours that run, yet what a hook switches on or off is seen by the
// rest of the same walk, as a walk over every behaviour sees it; and a behaviour enabled between
// frames, with nothing else changed, starts and runs in the next.
TEST(FrameOrder, WhatAnUpdateSwitchesIsSeenLaterInTheSameWalk) {
  HeadlessRig rig;
  std::vector<std::string> trace;
  ActInUpdate* actor = nullptr;
  GameObject *back = nullptr, *off = nullptr, *idle = nullptr;
  Orderly *disabled = nullptr, *enabledLater = nullptr;
  // Creation order matters here: "before" is registered ahead of the actor and the others after
  // it, so what the actor switches is still to come in the same walk.
  rig.scene.Load([&](Scene& s) {
    s.CreateObject("before")->AddComponent<Orderly>("before", &trace);
    actor = s.CreateObject("actor")->AddComponent<ActInUpdate>();
    idle = s.CreateObject("idle");
    idle->AddComponent<Idle>();
    back = s.CreateObject("back");
    back->AddComponent<Orderly>("back", &trace);
    off = s.CreateObject("off");
    off->AddComponent<Orderly>("off", &trace);
    disabled = s.CreateObject("disabled")->AddComponent<Orderly>("disabled", &trace);
    enabledLater = s.CreateObject("enabled later")->AddComponent<Orderly>("enabled later", &trace);
  });
  // Switched off before the first frame, so its Start is still owed when it is enabled near the
  // end.
  enabledLater->setEnabled(false);
  rig.frames(2);
  back->SetActive(false);
  rig.frames(1);
  actor->act = [&] {
    back->SetActive(true);  // started before: runs again in this very walk
    off->SetActive(false);
    disabled->setEnabled(false);
  };
  trace.clear();
  // Three frames make 0.1 s, or five steps of 0.02 s. The fourth frame reaches 0.133 s, which
  // holds six, and the fifth 0.167 s, which holds eight, so they run one step and two.
  rig.frames(1);  // one fixed step
  // Fixed steps come before updates, so they still see the old state: "off" and "disabled" take
  // part and "back" does not. The actor then changes all three before the update walk reaches
  // them.
  EXPECT_EQ(trace, (std::vector<std::string>{"before:Fixed", "off:Fixed", "disabled:Fixed", "before:Update",
                                             "back:Update"}));
  actor->act = [&] { idle->SetActive(false); };  // a shape change over a behaviour with no hooks
  trace.clear();
  rig.frames(1);  // two fixed steps
  EXPECT_EQ(trace, (std::vector<std::string>{"before:Fixed", "back:Fixed", "before:Fixed", "back:Fixed",
                                             "before:Update", "back:Update"}));
  rig.frames(1);  // a frame in which nothing changes
  enabledLater->setEnabled(true);
  trace.clear();
  rig.frames(1);  // one fixed step
  // The owed Start comes ahead of the fixed steps, so the behaviour joins the step as well as the
  // update, at its own place in registration order.
  EXPECT_EQ(trace, (std::vector<std::string>{"enabled later:Start", "before:Fixed", "back:Fixed",
                                             "enabled later:Fixed", "before:Update", "back:Update",
                                             "enabled later:Update"}));
}

TEST(FrameOrder, UpdatesRunInRegistrationOrderNotHierarchyAndCopiesComeLast) {
  HeadlessRig rig;
  std::vector<std::string> trace;
  GameObject* tmpl = nullptr;
  GameObject* parent = nullptr;
  rig.scene.Load([&](Scene& s) {
    parent = s.CreateObject("parent");
    GameObject* child = s.CreateObject("child", parent);
    GameObject* later = s.CreateObject("later");
    child->AddComponent<Orderly>("child", &trace);  // registered before its parent's
    parent->AddComponent<Orderly>("parent", &trace);
    later->AddComponent<Orderly>("later", &trace);
    tmpl = s.CreateTemplate("tmpl");
    // The template itself runs no hooks, so the "copy" entries below come from the instance alone.
    tmpl->AddComponent<Orderly>("copy", &trace);
  });
  rig.frames(3);
  // The copy is registered at this moment, behind the three loaded behaviours but ahead of
  // "after".
  rig.scene.Instantiate(tmpl);
  GameObject* after = rig.scene.CreateObject("after");
  after->AddComponent<Orderly>("after", &trace);
  parent->SetActive(false);  // leaving and coming back keeps the place
  parent->SetActive(true);
  trace.clear();
  rig.frames(1);  // the fourth frame of 1/30 s holds one fixed step of 0.02 s
  // No second Start appears for child or parent: switching the parent off and on neither repeats
  // it nor moves them behind the newcomers.
  EXPECT_EQ(trace, (std::vector<std::string>{"copy:Start", "after:Start", "child:Fixed", "parent:Fixed",
                                             "later:Fixed", "copy:Fixed", "after:Fixed", "child:Update",
                                             "parent:Update", "later:Update", "copy:Update", "after:Update"}));
}

TEST(FrameOrder, SwitchedOnDuringTheStepStartsBeforeItsFirstUpdateInTheSameFrame) {
  HeadlessRig rig;
  std::vector<std::string> trace;
  SwitchOnInFixedUpdate* sw = nullptr;
  GameObject* effect = nullptr;
  rig.scene.Load([&](Scene& s) {
    sw = s.CreateObject("switch")->AddComponent<SwitchOnInFixedUpdate>();
    effect = s.CreateObject("effect");
    effect->AddComponent<Orderly>("effect", &trace);
    effect->SetActive(false);
  });
  rig.frames(2);
  EXPECT_TRUE(trace.empty());
  sw->target = effect;
  rig.frames(1);
  // An assertion that ends the test, because the next two lines read the first and last entries.
  ASSERT_GE(trace.size(), 2u);
  // Behaviours switched on during a fixed step get their Start between the steps and the updates,
  // unlike those enabled before the frame, which start ahead of the steps.
  EXPECT_EQ(trace[0], "effect:Start");
  EXPECT_EQ(trace.back(), "effect:Update");
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "effect:Fixed"), 0) << "not started when the step ran";
}

TEST(Scheduled, AnUnknownNameIsAnErrorAndSchedulesNothing) {
  HeadlessRig rig;
  Caller* c = nullptr;
  rig.scene.Load([&](Scene& s) { c = s.CreateObject("caller")->AddComponent<Caller>(); });
  // The macro catches the expected failure and passes only if its message contains this text, so
  // the deliberate misspelling does not fail the test.
  EXPECT_NONFATAL_FAILURE(c->Invoke("Pnig", 0.1), "no operation \"Pnig\" registered on caller");
  // Ten frames are 0.333 s, well past the delay, so a call scheduled in spite of the error would
  // have run.
  rig.frames(10);
  EXPECT_EQ(c->calls, 0);
}

namespace {

class Recorder : public Cloneable<Recorder, Behaviour> {
 public:
  std::vector<std::string>* trace = nullptr;
  Recorder() {
    Register("A", &Recorder::A);
    Register("B", &Recorder::B);
    Register("C", &Recorder::C);
  }
  // The owner's name goes in front, so two recorders can share one trace and still be told apart.
  void A() { trace->push_back(gameObject()->name + ":A"); }
  void B() { trace->push_back(gameObject()->name + ":B"); }
  void C() { trace->push_back(gameObject()->name + ":C"); }
};

}  // namespace

TEST(Scheduled, DueTogetherRunByDueTimeCancelledAndDestroyedNeverRun) {
  HeadlessRig rig;
  std::vector<std::string> trace;
  Recorder* keep = nullptr;
  Recorder* doomed = nullptr;
  rig.scene.Load([&](Scene& s) {
    keep = s.CreateObject("keep")->AddComponent<Recorder>();
    doomed = s.CreateObject("doomed")->AddComponent<Recorder>();
    keep->trace = doomed->trace = &trace;
  });
  // The first frame ends at 0.033 s, past all three delays. B runs before A although it was
  // scheduled second, since the earlier due time decides.
  keep->Invoke("A", 0.02);  // all three fall due within the same frame
  keep->Invoke("B", 0.01);
  keep->Invoke("C", 0.015);
  keep->CancelInvoke("C");
  doomed->Invoke("A", 0.5);
  // The object goes at 0.1 s, well before its call is due at 0.5 s. The 30 frames last a full
  // second, so a call that outlived its object would be seen.
  rig.scene.Destroy(doomed->gameObject(), 0.1);
  rig.frames(30);
  EXPECT_EQ(trace, (std::vector<std::string>{"keep:B", "keep:A"}));
}

// Lookups are remembered per object; whatever was asked before, and however many kinds are
// asked in turn, each answer is the first component of the kind, as a scan would find it.
template <int N>
class Kind : public Cloneable<Kind<N>, Behaviour> {};

TEST(Components, LookupsAnswerAsAScanDoesAfterAddsAndAcrossManyKinds) {
  HeadlessRig rig;
  GameObject* o = nullptr;
  rig.scene.Load([&](Scene& s) { o = s.CreateObject("o"); });
  // Asking before anything is added leaves two misses to be remembered, one for the exact kind and
  // one for the base class. The next add must undo both.
  EXPECT_EQ(o->GetComponent<Kind<1>>(), nullptr);
  EXPECT_EQ(o->GetComponent<Behaviour>(), nullptr);
  auto* k1 = o->AddComponent<Kind<1>>();
  EXPECT_EQ(o->GetComponent<Kind<1>>(), k1);  // the remembered miss is forgotten
  EXPECT_EQ(o->GetComponent<Behaviour>(), k1);
  auto* k3 = o->AddComponent<Kind<3>>();
  // A second component of the same kind is allowed, but lookups go on returning the one added
  // first.
  auto* k1b = o->AddComponent<Kind<1>>();
  EXPECT_EQ(o->GetComponent<Behaviour>(), k1);  // still the first
  EXPECT_NE(k1b, k1);
  auto* k6 = o->AddComponent<Kind<6>>();
  // Indexed by the kind's number, with null where the object has no such component.
  const Component* present[] = {nullptr, k1, nullptr, k3, nullptr, nullptr, k6, nullptr, nullptr};
  // Later rounds ask again for kinds whose remembered answers may have been pushed out, misses
  // included, and must get the same results.
  for (int round = 0; round < 3; ++round) {  // nine kinds asked in turn, more than are remembered
    EXPECT_EQ(o->GetComponent<Kind<0>>(), present[0]);
    EXPECT_EQ(o->GetComponent<Kind<1>>(), present[1]);
    EXPECT_EQ(o->GetComponent<Kind<2>>(), present[2]);
    EXPECT_EQ(o->GetComponent<Kind<3>>(), present[3]);
    EXPECT_EQ(o->GetComponent<Kind<4>>(), present[4]);
    EXPECT_EQ(o->GetComponent<Kind<5>>(), present[5]);
    EXPECT_EQ(o->GetComponent<Kind<6>>(), present[6]);
    EXPECT_EQ(o->GetComponent<Kind<7>>(), present[7]);
    EXPECT_EQ(std::as_const(*o).GetComponent<Kind<8>>(), present[8]);
  }
  EXPECT_EQ(o->GetComponent<Behaviour>(), k1);
}

// A const object hands out nothing that would change it.
static_assert(std::is_same_v<decltype(std::declval<const GameObject&>().GetComponent<Probe>()), const Probe*>);
// Constness reaches through to the children: a const parent gives only const access to components
// below it.
static_assert(std::is_same_v<decltype(std::declval<const GameObject&>().GetComponentInChildren<Probe>()), const Probe*>);
static_assert(std::is_same_v<decltype(std::declval<const GameObject&>().child(0)), const GameObject*>);
static_assert(std::is_same_v<decltype(std::declval<const Probe&>().transform()), const Transform&>);
// The counterpart for a non-const object, whose components can still be changed.
static_assert(std::is_same_v<decltype(std::declval<GameObject&>().GetComponent<Probe>()), Probe*>);
