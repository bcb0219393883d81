// Frames captured from an offscreen window run are found by their numbers in a headless trace of
// the same seed: the two loops must play the same game, frame for frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../support/scratch_dir.h"
#include "app/autoplay.h"
#include "app/game_session.h"
#include "app/headless_runner.h"
#include "app/sdl/window_loop.h"
#include "ball/Ball_player.h"
#include "levelflow/Game_Controller.h"
#include "levelflow/GlobalVariables.h"
#include "platform/scene/game_object.h"
#include "world/CameraShake.h"
#include "world/background_update.h"

namespace {

std::string num(float v) {
  std::ostringstream s;
  s.precision(4);
  s << std::fixed << v;
  return s.str();
}

// The game's state after a frame, in the headless trace's own words.
std::string traceLine(long long frame, GameSession& g) {
  Ball_player* b = g.ball();
  Game_Controller* gc = g.controller();
  background_update* bu = g.background();
  int pattern = -1;
  if (gc && gc->enemy1)
    for (size_t i = 0; i < gc->enemy1->childCount() && pattern < 0; ++i)
      if (gc->enemy1->child(i)->activeSelf()) pattern = int(i);
  const platform::Vec3 bp = b ? b->transform().position() : platform::Vec3{};
  const platform::Vec3 tp = (b && b->obstacle) ? b->obstacle->transform.position() : platform::Vec3{};
  std::ostringstream s;
  s << "{\"f\":" << frame << ",\"state\":" << (b ? b->game_started : 0) << ",\"ball\":[" << num(bp.x) << ","
    << num(bp.y) << "],\"target\":[" << num(tp.x) << "," << num(tp.y) << "],\"pattern\":" << pattern
    << ",\"cube\":" << (b ? b->cube : 0) << ",\"level\":" << GlobalVariables::level
    << ",\"score\":" << GlobalVariables::score << ",\"stars\":" << GlobalVariables::stars
    << ",\"theme\":" << (bu ? bu->Sprite_number : 0) << "}";
  return s.str();
}

// A data folder whose progress file says `level`, and the process-wide values a game leaves
// behind back at their start (a shake still running would draw on the shared random numbers).
void writeProgress(const std::filesystem::path& dir, int level) {
  CameraShake::shakeDuration = 0;
  std::filesystem::create_directories(dir);
  GlobalVariables::ResetToDefaults();
  GlobalVariables::level = level;
  GlobalVariables::Save(dir.string());
  GlobalVariables::ResetToDefaults();
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    if (l.find("\"state\"") != std::string::npos) out.push_back(l);
  return out;
}

}  // namespace

// Autoplay from the menus through a level with hazards (it waits for gaps before its drops, bursts
// the target, is hit and meets the failure panel): the offscreen window loop, wired as
// `--offscreen --autoplay` wires it, and the headless loop at the same screen size agree on every frame.
TEST(OffscreenReplay, WindowRunRepeatsTheHeadlessGameFrameForFrame) {
  constexpr int kW = 270, kH = 480, kFrames = 450, kLevel = 4;
  ScratchDir scratch("gamerender_replay");
  const std::filesystem::path dir = scratch.path();

  HeadlessOptions h;
  h.dataDir = (dir / "headless").string();
  h.seed = 5;
  h.screenW = kW;
  h.screenH = kH;
  h.frames = kFrames;
  h.autoplay = true;
  h.trace = true;
  writeProgress(h.dataDir, kLevel);
  platform::StringOut out, err;
  ASSERT_EQ(runHeadless(h, out, err), 0) << err.str();
  const std::vector<std::string> headless = lines(out.str());
  ASSERT_EQ(headless.size(), size_t(kFrames));

  SessionOptions so;
  so.dataDir = (dir / "window").string();
  so.seed = h.seed;
  so.screenW = kW;
  so.screenH = kH;
  so.virtualClock = true;
  writeProgress(so.dataDir, kLevel);
  std::string error;
  auto session = GameSession::create(so, error);
  ASSERT_TRUE(session) << error;
  Autoplay autoplay(*session);
  std::vector<std::string> window;
  long long frame = 0;
  WindowOptions wo;
  wo.width = kW;
  wo.height = kH;
  wo.offscreen = true;
  wo.frames = kFrames;
  // Called once a frame before the game's own work: it sees the state the previous frame left.
  auto extra = [&](platform::InputState& in) {
    if (frame > 0) window.push_back(traceLine(frame - 1, *session));
    autoplay.apply(in);
    ++frame;
  };
  const int rc = runWindowLoop(wo, session->scene(), &session->services(), extra);
  ASSERT_EQ(rc, 0) << "the offscreen window loop failed";
  window.push_back(traceLine(frame - 1, *session));
  session.reset();

  ASSERT_EQ(window.size(), headless.size());
  for (size_t i = 0; i < headless.size(); ++i) ASSERT_EQ(window[i], headless[i]) << "first difference at frame " << i;
  // The run saw drops and bursts, not only the menus.
  EXPECT_EQ(headless.back().find("\"score\":0,"), std::string::npos) << headless.back();
}
