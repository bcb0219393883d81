// The scroller on the world the game builds: segment recycling, scroll speed, the eight themes
// for the table levels and their advance in the endless levels, and the track choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <ostream>
#include <set>

#include "content/world/WorldLook.h"
#include "platform/render/box_collider3d.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "world/BackgroundMusicControl.h"
#include "world_fixture.h"

using namespace platform;

namespace {

// Steps a whole world on a headless rig and checks how the scroller, its themes and the music
// follow the level. Most tests run one frame first, so that the scene's start code is done, then
// write GlobalVariables::level and call update_background(), which sets the speed, recolours the
// world and, on some levels, chooses or prepares a track. The level is global, so it is written
// after the scene is built. expectTheme compares the result with kThemes, reading surface colours
// from the renderers' materials through colorOf.
Rgba colorOf(GameObject* go, const char* property) {
  return go->GetComponent<MeshRenderer>()->material()->GetColor(property);
}

TEST(Scroller, RecyclesSegmentsInOrderOncePerFifteenUnits) {
  WorldScene w;
  w.rig->frames(1);
  w.bu().up_speed = {0, 5, 0};  // 2 units per physics step
  // The holder rises and carries the segments; a segment's local y changes only when it is
  // recycled, which is how the loop below detects a move.
  Transform* holder = w.bu().EnvironmentHolder;
  ASSERT_EQ(holder->gameObject()->childCount(), 3u);
  auto localY = [&](int c) { return holder->gameObject()->child(c)->transform.localPosition.y; };
  float before[3] = {localY(0), localY(1), localY(2)};
  EXPECT_GT(before[0], before[1]);  // child 0 starts highest, each next one 15 below
  EXPECT_FLOAT_EQ(before[0] - before[1], 15);
  EXPECT_FLOAT_EQ(before[1] - before[2], 15);

  struct Move {
    int child;
    float holderY;
  };
  std::vector<Move> moves;
  float last[3] = {before[0], before[1], before[2]};
  // Six recycles fall due at 15, 30, up to 90. The seventh, at 105, stays out of reach even if the
  // last frame overshoots 95 by three steps.
  while (holder->position().y < 95) {
    w.rig->frames(1);
    for (int c = 0; c < 3; ++c)
      if (localY(c) != last[c]) {
        // Three segments of 15: the top one drops by 45 to land 15 below the lowest.
        EXPECT_FLOAT_EQ(last[c] - localY(c), 45) << "child " << c;
        moves.push_back({c, holder->position().y});
        last[c] = localY(c);
      }
    // Seamless at every height: three segments stacked 15 apart, around the visible middle.
    std::vector<float> ys;
    // Sorted because recycling changes which child is on top.
    for (int c = 0; c < 3; ++c) ys.push_back(holder->gameObject()->child(c)->transform.position().y);
    std::sort(ys.begin(), ys.end());
    EXPECT_NEAR(ys[1] - ys[0], 15, 1e-3);
    EXPECT_NEAR(ys[2] - ys[1], 15, 1e-3);
    // A segment reaches 7.5 either side of its centre, so the lowest centre must lie below -6.4
    // and the highest above 6.4 to fill the view.
    EXPECT_LT(ys[0] - 7.5f, -13.9f);  // the back wall shows about 13.9 above and below the middle
    EXPECT_GT(ys[2] + 7.5f, 13.9f);
  }
  // Asserted because the loop below reads six entries.
  ASSERT_EQ(moves.size(), 6u);
  const int order[6] = {0, 1, 2, 0, 1, 2};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(moves[k].child, order[k]) << "move " << k;
    // Moved in the frame the holder passed 15 (k + 1); a frame holds at most three 2-unit steps.
    EXPECT_GE(moves[k].holderY, 15 * (k + 1));
    EXPECT_LT(moves[k].holderY, 15 * (k + 1) + 6.01f);
  }
  // The count starts at 1 and goes up by one for each recycle: 1 + 6.
  EXPECT_EQ(w.bu().changeNo, 7);
}

TEST(Scroller, StandsStillWithZeroSpeed) {
  WorldScene w;
  w.rig->frames(1);
  w.bu().up_speed = {0, 0, 0};
  Vec3 at = w.bu().EnvironmentHolder->position();
  std::vector<float> ys;
  // Local heights, so a segment moved within a resting holder would show up as well.
  for (auto* c : w.bu().EnvironmentHolder->gameObject()->children()) ys.push_back(c->transform.localPosition.y);
  w.rig->frames(120);
  EXPECT_EQ(w.bu().EnvironmentHolder->position(), at);
  for (size_t c = 0; c < ys.size(); ++c)
    EXPECT_EQ(w.bu().EnvironmentHolder->gameObject()->child(c)->transform.localPosition.y, ys[c]);
}

TEST(Scroller, RisesTwentyTimesTheSpeedFactorPerSecond) {
  // Level 20 gives a speed value of 20 * 0.005 = 0.1.
  WorldScene w(20);
  w.rig->frames(1);
  float y0 = w.bu().EnvironmentHolder->position().y;
  w.rig->frames(60);  // two seconds, one hundred physics steps
  // Four units in all, 0.04 for each physics step; the tolerance allows for about one step more or
  // less.
  EXPECT_NEAR(w.bu().EnvironmentHolder->position().y - y0, 20 * 0.1f * 2, 0.05f);
}

struct SpeedCase {
  int level;
  float atStart, afterUpdate;
};
void PrintTo(const SpeedCase& c, std::ostream* os) { *os << "level " << c.level; }

class ScrollSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(ScrollSpeed, StartIsUncappedUpdateCapsAtPointEight) {
  WorldScene w(GetParam().level);
  w.rig->frames(1);
  // Checked before update_background() runs, since that call applies the cap and the start does
  // not.
  EXPECT_FLOAT_EQ(w.bu().up_speed_value, GetParam().atStart);
  EXPECT_EQ(w.bu().up_speed, Vec3(0, w.bu().up_speed_value, 0));
  EXPECT_EQ(w.bu().changeNo, 1);
  w.bu().update_background();
  EXPECT_FLOAT_EQ(w.bu().up_speed_value, GetParam().afterUpdate);
  EXPECT_EQ(w.bu().up_speed, Vec3(0, w.bu().up_speed_value, 0));
}

// The speed is 0.005 times the level. Level 160 lands exactly on the cap of 0.8; level 200 starts
// at 1.0 and is cut to 0.8 by the first update.
INSTANTIATE_TEST_SUITE_P(Levels, ScrollSpeed,
                         ::testing::Values(SpeedCase{1, 0.005f, 0.005f}, SpeedCase{40, 0.2f, 0.2f},
                                           SpeedCase{160, 0.8f, 0.8f}, SpeedCase{200, 1.0f, 0.8f}));

// The eight worlds' colours, cell by cell, as the game's art direction set them (alpha 1).
struct Theme {
  // The rows of kThemes are filled by position, so changing this order silently swaps colours in
  // the table.
  Rgba wall, wallGlow, backWall, fog, jelly, jellyGlow, ambient;
};
// Row n holds the colours of levels 5n + 1 to 5n + 5, so row 4 serves levels 21 to 25. Some glows
// go above 1 and must arrive unclamped.
constexpr Theme kThemes[8] = {
    {{0.7082592f, 0.8206162f, 0.8679245f, 1}, {0.5187789f, 0.5393762f, 0.5471698f, 1}, {0.9f, 0.9f, 0.9f, 1},
     {0.9f, 0.9f, 0.9f, 1}, {1, 0.467033f, 0, 1}, {0.8301887f, 0.170847f, 0, 1}, {0.7454045f, 0.913099f, 0.9822509f, 1}},
    {{0.9245283f, 0.4817932f, 0.448309f, 1}, {0.1698113f, 0.09019608f, 0.08627451f, 1},
     {0.9490197f, 0.572549f, 0.4392157f, 1}, {0.9490197f, 0.572549f, 0.4392157f, 1}, {1, 1, 1, 1},
     {0.3941413f, 0.115566f, 0.5f, 1}, {0.4178852f, 0.1559265f, 0.1412633f, 1}},
    {{0.3466981f, 0.4109015f, 0.4622642f, 1}, {0.375445f, 0.4991632f, 0.5566038f, 1},
     {0.172549f, 0.2666667f, 0.3764706f, 1}, {0.172549f, 0.2666667f, 0.3764706f, 1}, {1, 1, 1, 1},
     {0.2307401f, 0.799103f, 0.7912982f, 1}, {0.1620294f, 0.2462014f, 0.309469f, 1}},
    {{0.6980392f, 0.5568628f, 0.4941177f, 1}, {0.1559265f, 0.1195384f, 0.1070231f, 1},
     {0.3215686f, 0.7411765f, 0.6627451f, 1}, {0.2411f, 0.8113208f, 0.5819346f, 1}, {1, 1, 1, 1},
     {0.2307401f, 0.799103f, 0.7912982f, 1}, {0.1559265f, 0.1169707f, 0.1094617f, 1}},
    {{0.2666667f, 0.6235294f, 0.5764706f, 1}, {0.1022417f, 0.5840786f, 0.3813261f, 1},
     {0.4156863f, 0.9058824f, 0.9803922f, 1}, {0.4156863f, 0.9058824f, 0.9803922f, 1}, {1, 0.1789066f, 0, 1},
     {2, 0.2094241f, 0, 1}, {0.2776789f, 0.9056604f, 0.8336625f, 1}},
    {{0.7098039f, 0.4352942f, 0.3882353f, 1}, {0.4125427f, 0.1529262f, 0.1384317f, 1},
     {0.9490197f, 0.572549f, 0.4392157f, 1}, {0.9339623f, 0.5462798f, 0.4185208f, 1}, {1, 1, 1, 1},
     {0.325055f, 0.08810966f, 0.4150943f, 1}, {0.754717f, 0.3120962f, 0, 1}},
    {{0.5184674f, 0.5599251f, 0.5754717f, 1}, {0, 0, 0, 1}, {0.3529412f, 0.3529412f, 0.2509804f, 1},
     {0.3742214f, 0.3764706f, 0.2470588f, 1}, {1, 1, 1, 1}, {0.944215f, 0.9528302f, 0.3460751f, 1},
     {0.8301887f, 0.67049f, 0.2623709f, 1}},
    {{0.5819038f, 0.4078431f, 0.7529412f, 1}, {0.3732645f, 0.2959238f, 0.4716981f, 1},
     {0.08627451f, 0.2901961f, 0.4431373f, 1}, {0.1561499f, 0.2232556f, 0.2735849f, 1}, {1, 1, 1, 1},
     {1.380683f, 1.981132f, 0, 1}, {0.8f, 0.95f, 1, 1}},
};

// Everything a theme touches, compared with world n's colours.
void expectTheme(WorldScene& w, int n) {
  // n indexes the table directly and must be 0 to 7. The colours are compared exactly, as they are
  // copied and never computed.
  const Theme& t = kThemes[n];
  background_update& bu = w.bu();
  Environment& env = w.rig->scene.environment();
  EXPECT_EQ(env.fogColor, t.fog);
  EXPECT_EQ(env.ambientLight, t.ambient);
  EXPECT_EQ(bu.cubeColor, t.jellyGlow);
  EXPECT_EQ(colorOf(w.target.obstacle, "_Color"), t.jelly);
  EXPECT_EQ(colorOf(w.target.obstacle, "_EmissionColor"), t.jellyGlow);
  EXPECT_EQ(w.target.jellyMaterial->GetColor("_EmissionColor"), t.jellyGlow) << "the instance handed out";
  // An empty list would let the loop below pass without checking a single wall. A failed assert
  // leaves this helper, not the test that called it.
  ASSERT_FALSE(bu.Walls.empty());
  for (GameObject* wall : bu.Walls) {
    EXPECT_EQ(colorOf(wall, "_Color"), t.wall) << wall->name;
    EXPECT_EQ(colorOf(wall, "_EmissionColor"), t.wallGlow) << wall->name;
  }
  ASSERT_FALSE(bu.BackgroundWalls.empty());
  for (GameObject* back : bu.BackgroundWalls) EXPECT_EQ(colorOf(back, "_Color"), t.backWall) << back->name;
  EXPECT_EQ(w.target.JellyEffect->GetComponent<ParticleSystem>()->startColor, t.jellyGlow);
}

TEST(Themes, EachWorldOfFiveLevelsHasItsTheme) {
  WorldScene w;
  w.rig->frames(1);
  for (int level = 1; level <= 40; ++level) {
    SCOPED_TRACE(level);
    GlobalVariables::level = level;
    // Read anew for each level: one update must refresh the environment exactly once, also when
    // the theme stays the same.
    uint64_t refreshes = w.rig->scene.environment().refreshCount;
    w.bu().update_background();
    // Integer division: levels 1 to 5 give 0, level 6 gives 1, level 40 gives 7.
    int n = (level - 1) / 5;
    EXPECT_EQ(w.bu().Sprite_number, n);
    expectTheme(w, n);
    EXPECT_EQ(w.rig->scene.environment().refreshCount, refreshes + 1);
  }
  // The hazards are recoloured after the theme: the controller lit them in the new ambient band.
  EXPECT_TRUE(w.enemyHolder->activeSelf());
  EXPECT_EQ(w.gc->enemyMat->color(), w.rig->scene.environment().ambientEquatorColor);
}

TEST(Themes, DefaultTablesKeepTheirExtremes) {
  WorldScene w;
  EXPECT_EQ(w.bu().WallEmissions[6], Rgba(0, 0, 0, 1));                 // theme 6: black wall glow
  EXPECT_EQ(w.bu().JellyEmission[4], Rgba(2, 0.2094241f, 0, 1));         // theme 4: red above 1
  EXPECT_EQ(w.bu().JellyEmission[7], Rgba(1.380683f, 1.981132f, 0, 1));
  // Theme 3 is the first whose fog differs from its back wall, so a table filled from the wrong
  // column would show here.
  EXPECT_EQ(w.bu().FogColors[3], Rgba(0.2411f, 0.8113208f, 0.5819346f, 1));
}

TEST(Themes, RecolouringGivesEachWallItsOwnMaterial) {
  WorldScene w;
  w.rig->frames(1);
  // The walls share one material in the content; a theme must not write through to it.
  MaterialPtr shared = w.world.walls[0]->GetComponent<MeshRenderer>()->sharedMaterial;
  // A copy of the colour, taken before the theme change, to compare with afterwards.
  Rgba original = shared->GetColor("_Color");
  // Level 12 is in world 2, whose wall colour comes from the third row of the table.
  GlobalVariables::level = 12;
  w.bu().update_background();
  EXPECT_EQ(shared->GetColor("_Color"), original);
  EXPECT_NE(w.world.walls[0]->GetComponent<MeshRenderer>()->sharedMaterial, shared);
}

// The treatment is written once per theme, so a theme change, a new glow and a renderer given a
// material of its own mid-theme must each still reach what is drawn.
TEST(Themes, WorldLookReachesEveryThemeAndEveryNewMaterial) {
  WorldScene w;
  // Set before the first frame; expectLook then reads the jelly's look from this same object.
  w.world.look->target = w.target.obstacle;
  w.rig->frames(1);
  // Looks the material up on each call, because a theme change or the test itself may have given
  // the renderer another one.
  auto drawn = [](GameObject* go) { return go->GetComponent<MeshRenderer>()->sharedMaterial; };
  auto expectLook = [&](int n) {
    const WorldLook::Treatment& t = WorldLook::treatments()[size_t(n)];
    for (GameObject* wall : w.world.walls) EXPECT_EQ(drawn(wall)->look.shade, t.wallShade) << wall->name;
    const SurfaceLook& jelly = drawn(w.target.obstacle)->look;
    EXPECT_EQ(jelly.glowTint, t.glowTint);
    const Rgba glow = w.bu().cubeColor;
    // The outline is the glow scaled until its largest channel is 1, then dimmed to 0.3. For a
    // glow of (0.2, 1.5, 0.4) the peak is 1.5, so red is 0.2 / 1.5 * 0.3 = 0.04 and green 0.3.
    // Multiplying by the peak below avoids a division.
    const float peak = std::max({glow.r, glow.g, glow.b});
    EXPECT_NEAR(jelly.outlineColor.r * peak, glow.r * 0.3f, 1e-4f);
    EXPECT_NEAR(jelly.outlineColor.g * peak, glow.g * 0.3f, 1e-4f);
  };
  // Themes 2, 0, 7 and 7 again: forward, back, and a level change that keeps the theme.
  for (int level : {12, 3, 37, 36}) {
    SCOPED_TRACE(level);
    GlobalVariables::level = level;
    w.bu().update_background();
    // The look is checked only after a frame has run, since changing the theme or the glow does
    // not by itself promise that the materials have it yet.
    w.rig->frames(1);
    expectLook((level - 1) / 5);
  }
  // Only the glow changes, the theme staying at 7, so the outline must follow without a theme
  // change to prompt it.
  w.bu().cubeColor = {0.2f, 1.5f, 0.4f, 1};
  w.rig->frames(1);
  expectLook(7);
  w.bu().Sprite_number = 2;  // the theme alone, the glow kept
  w.rig->frames(1);
  expectLook(2);
  // Neither the theme nor the glow changes here; the new materials alone must cause the treatment
  // to be written again.
  w.world.walls[0]->GetComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<Material>("fresh"));
  w.target.obstacle->GetComponent<MeshRenderer>()->setSharedMaterial(std::make_shared<Material>("fresh jelly"));
  w.rig->frames(1);
  expectLook(2);
}

struct EndlessCase {
  int spriteBefore, level, spriteAfter, theme;
};
void PrintTo(const EndlessCase& c, std::ostream* os) {
  *os << "Sprite_number " << c.spriteBefore << " at level " << c.level;
}

class EndlessThemes : public ::testing::TestWithParam<EndlessCase> {};

TEST_P(EndlessThemes, AdvanceOneThemePerLevel) {
  WorldScene w;
  w.rig->frames(1);
  // In the endless levels the next theme follows from this index, not from the level, so the test
  // sets it by hand.
  w.bu().Sprite_number = GetParam().spriteBefore;
  GlobalVariables::level = GetParam().level;
  w.bu().update_background();
  EXPECT_EQ(w.bu().Sprite_number, GetParam().spriteAfter);
  expectTheme(w, GetParam().theme);
}

// The index goes up by one, and only 7 returns to 0. The level plays no part beyond being outside
// 1 to 40: level 200 with index 3 gives theme 4, just as level 41 would.
INSTANTIATE_TEST_SUITE_P(Cases, EndlessThemes,
                         ::testing::Values(EndlessCase{7, 41, 0, 0}, EndlessCase{6, 41, 7, 7},
                                           EndlessCase{0, 57, 1, 1}, EndlessCase{3, 200, 4, 4},
                                           // outside 0..7: theme 0, and it goes on counting
                                           EndlessCase{12, 41, 13, 0}, EndlessCase{-5, 43, -4, 0},
                                           // below level 1 is not a table level either
                                           EndlessCase{2, 0, 3, 3}));

TEST(Music, SceneStartPlaysTheWorldsTrack) {
  WorldScene w(17);
  w.rig->frames(1);
  // World (17 - 1) / 5 = 3, and the track has the same number.
  EXPECT_EQ(w.trackPlaying(), 3);
  EXPECT_TRUE(w.world.bgm->gameObject()->GetComponent<AudioSource>()->isPlaying());
  EXPECT_TRUE(w.world.bgm->gameObject()->GetComponent<AudioSource>()->loop);
}

struct TrackCase {
  int level;
  int track;  // -1: one of 5 and 6
};
void PrintTo(const TrackCase& c, std::ostream* os) { *os << "level " << c.level; }

class MusicChoice : public ::testing::TestWithParam<TrackCase> {};

TEST_P(MusicChoice, OneTrackPerWorldAndAPickOfTwoWhenEndless) {
  WorldScene w;
  w.rig->frames(1);
  GlobalVariables::level = GetParam().level;
  std::set<int> seen;
  // A table level must give the same track 60 times. In the endless levels, if both tracks are
  // equally likely, the chance of hearing only one is 2^-59.
  for (int k = 0; k < 60; ++k) {
    w.world.bgm->SetBackgrounMusic();
    seen.insert(w.trackPlaying());
  }
  if (GetParam().track >= 0) EXPECT_EQ(seen, std::set<int>{GetParam().track});
  else EXPECT_EQ(seen, (std::set<int>{5, 6}));
}

// The track is (level - 1) / 5 for levels 1 to 40, with 35 and 36 on either side of a change.
// Levels 0 and 41 lie just outside the table and get the pick of two.
INSTANTIATE_TEST_SUITE_P(Levels, MusicChoice,
                         ::testing::Values(TrackCase{1, 0}, TrackCase{5, 0}, TrackCase{6, 1}, TrackCase{21, 4},
                                           TrackCase{35, 6}, TrackCase{36, 7}, TrackCase{40, 7},
                                           TrackCase{41, -1}, TrackCase{400, -1}, TrackCase{0, -1}));

TEST(Music, TheSameTrackStartsAgainFromTheBeginning) {
  WorldScene w(7);
  w.rig->frames(1);
  auto* src = w.world.bgm->gameObject()->GetComponent<AudioSource>();
  std::vector<float> out(2 * 4800);
  // Rendering moves the source's play position on, so that the restart has something to undo.
  w.rig->mixer.render(out.data(), 4800);
  ASSERT_GT(src->time(), 0.05);
  // Levels 7 and 8 share track 1, so a restart cannot be put down to a new clip.
  GlobalVariables::level = 8;
  w.world.bgm->SetBackgrounMusic();
  EXPECT_EQ(w.trackPlaying(), 1);
  EXPECT_EQ(src->time(), 0);
}

TEST(Music, OnlyTheFirstLevelOfAWorldChoosesATrack) {
  WorldScene w;
  w.rig->frames(1);
  auto* src = w.world.bgm->gameObject()->GetComponent<AudioSource>();
  // Cleared as a marker: if it is still null after an update, no track was chosen.
  src->clip = nullptr;
  GlobalVariables::level = 12;
  w.bu().update_background();
  EXPECT_EQ(src->clip, nullptr);
  // The first level of world 3, as (16 - 1) / 5 = 3 with nothing left over.
  GlobalVariables::level = 16;
  w.bu().update_background();
  EXPECT_EQ(w.trackPlaying(), 3);
}

TEST(Music, ANewWorldsTrackIsMadeAheadAndATrackNotYetMadeStartsOnceItIs) {
  WorldScene w;
  w.rig->frames(1);
  // Track 1 is made on a worker that the test holds back; the others are at hand.
  std::promise<void> release;
  // A shared_future can be copied along with the lambda that captures it, which a plain future
  // cannot.
  std::shared_future<void> released = release.get_future().share();
  // The maker holds its own copy of the clips: a worker may still be running it while the
  // scene (which waits for it) is torn down after the fixture's clips are gone.
  LazyClips tracks(w.tracks.size(), [made = w.tracks, released](size_t i) {
    if (i == 1) released.wait();
    return made[i];
  });
  tracks.workAhead(true);
  // The scene gets a copy, yet the test asks its own tracks what is being prepared: the two share
  // their state.
  w.world.bgm->BackgroundTracks = tracks;
  auto* src = w.world.bgm->gameObject()->GetComponent<AudioSource>();

  GlobalVariables::level = 4;
  w.bu().update_background();
  EXPECT_FALSE(tracks.preparing(1));  // the next level is still in this world
  GlobalVariables::level = 5;
  w.bu().update_background();
  EXPECT_TRUE(tracks.preparing(1));  // the world's last level makes the next world's music

  GlobalVariables::level = 6;
  w.bu().update_background();
  EXPECT_EQ(src->clip, nullptr);  // not made yet: silence, and the frame goes on
  // These frames run while the worker is still held, so a scene that waited for the clip would
  // hang here.
  w.rig->frames(2);
  EXPECT_FALSE(src->isPlaying());
  // Must come before tracks[1] is read below, which waits for a worker that is itself waiting for
  // this.
  release.set_value();
  EXPECT_EQ(tracks[1], w.tracks[1]);  // waits for the worker
  // No further update is made: the scene itself notices in its next frame that the clip is ready
  // and starts it.
  w.rig->frames(1);
  EXPECT_EQ(w.trackPlaying(), 1);
  EXPECT_TRUE(src->isPlaying());
}

TEST(WorldContent, HasWhatTheGameFindsByTagAndName) {
  WorldScene w;
  w.rig->frames(1);
  Scene& s = w.rig->scene;
  EXPECT_EQ(s.FindWithTag("Environment"), w.world.environment);
  EXPECT_EQ(s.FindWithTag("Screen"), w.world.screenCollider);
  // Asserted because the next line goes through the pointer.
  ASSERT_NE(s.mainCamera(), nullptr);
  EXPECT_EQ(s.mainCamera()->gameObject(), w.world.cameraObject);
  EXPECT_EQ(w.world.cameraObject->transform.position(), Vec3(0, 0, -20));
  EXPECT_NE(w.world.cameraObject->GetComponent<CameraShake>(), nullptr);
  EXPECT_FALSE(w.world.confetti->activeSelf());
  EXPECT_NE(w.world.confetti->GetComponent<ParticleSystem>(), nullptr);
  ASSERT_EQ(w.world.walls.size(), 6u);
  for (GameObject* wall : w.world.walls) {
    EXPECT_EQ(wall->tag, "Wall");
    EXPECT_NE(wall->GetComponent<BoxCollider3D>(), nullptr);
    // Outside the play plane, so no hazard placed against the screen edge is covered.
    EXPECT_GE(std::fabs(wall->GetComponent<BoxCollider3D>()->worldMin().x) + 1e-4f, playHalfWidth(s));
  }
  for (int k = 0; k < 4; ++k) {
    for (GameObject* t : {w.world.splashes[k], w.world.screenSplashes[k]}) {
      EXPECT_TRUE(t->isTemplate());
      EXPECT_NE(t->GetComponent<ParticleSystem>(), nullptr);
    }
    // Names count from 1 while the arrays count from 0: splashes[0] is "Splash1".
    EXPECT_EQ(w.world.splashes[k]->name, "Splash" + std::to_string(k + 1));
    EXPECT_EQ(w.world.screenSplashes[k]->name, "ScreenSplash" + std::to_string(k + 1));
  }
}

}  // namespace
