/*
 * Plays a session in fixed steps of 1/30 s with no window and writes JSON lines to `out`. Each
 * frame's input comes from a callback given to the scene, which applies scripted presses first and
 * autoplay after them. That callback and the event listener read the loop's frame counter by
 * reference, so the listener is removed on both return paths, before the counter goes away.
 */
#include "app/headless_runner.h"

#include <cstdio>

#include "app/autoplay.h"
#include "app/game_session.h"
#include "ball/Ball_player.h"
#include "levelflow/Game_Controller.h"
#include "levelflow/GlobalVariables.h"
#include "platform/audio/null_audio_device.h"
#include "platform/core/event_sink.h"
#include "world/background_update.h"

using namespace platform;

namespace {

// Index of the first active child of enemy1, or -1 with no controller, no enemy1 or no active
// child: off, on, on gives 1.
int activePattern(Game_Controller* gc) {
  if (!gc || !gc->enemy1) return -1;
  for (size_t i = 0; i < gc->enemy1->childCount(); ++i)
    if (gc->enemy1->child(i)->activeSelf()) return int(i);
  return -1;
}

// The longest finite float needs 45 characters here (sign, 39 digits, point, 4 decimals), so it
// fits with its terminator.
std::string num(float v) {
  char buf[48];
  const int n = std::snprintf(buf, sizeof buf, "%.4f", static_cast<double>(v));
  return std::string(buf, n > 0 ? size_t(n) : 0);
}

}  // namespace

int runHeadless(const HeadlessOptions& o, platform::TextOut& out, platform::TextOut& err) {
  long long frame = 0;
  if (o.events) {
    events().setListener([&](const std::string& fields) { out << "{\"f\":" << frame << "," << fields << "}\n"; });
  }
  SessionOptions so;
  so.dataDir = o.dataDir;
  so.seed = o.seed;
  so.screenW = o.screenW;
  so.screenH = o.screenH;
  // Nobody listens: sources still advance and end, at a low rate that keeps making and mixing
  // the sounds cheap, and the music is silence.
  so.audioRate = 8000;
  so.music = false;
  std::string error;
  auto session = GameSession::create(so, error);
  if (!session) {
    events().setListener(nullptr);
    err << "splodge-pop: " << error << "\n";
    return 2;
  }
  // Mixed at a thousand frames a second: voices still advance and end on time, to the millisecond.
  session->mixer().sampleRate = 1000;
  NullAudioDevice audio;
  Autoplay autoplay(*session);
  bool releaseNext = false;
  session->scene().setInputSource([&](InputState& in) {
    in.pointer = {session->device().screenWidth * 0.5f, session->device().screenHeight * 0.35f};
    // The release comes before the press check: pressAt 10 gives down and held at frame 10, then
    // up at 11. If 11 is listed too, that frame carries both the up and a new down.
    if (releaseNext) { in.primaryUp = true; in.primaryHeld = false; releaseNext = false; }
    if (o.pressAt.count(frame)) { in.primaryDown = in.primaryHeld = true; releaseNext = true; }
    if (o.autoplay) autoplay.apply(in);
  });

  for (frame = 0; frame < o.frames; ++frame) {
    session->scene().Frame(1.0f / 30.0f);
    audio.pump(session->mixer(), 1.0 / 30.0);
    if (o.trace) {
      Ball_player* b = session->ball();
      Game_Controller* gc = session->controller();
      background_update* bu = session->background();
      Vec3 bp = b ? b->transform().position() : Vec3{};
      Vec3 tp = (b && b->obstacle) ? b->obstacle->transform.position() : Vec3{};
      out << "{\"f\":" << frame << ",\"state\":" << (b ? b->game_started : 0) << ",\"ball\":[" << num(bp.x) << ","
          << num(bp.y) << "],\"target\":[" << num(tp.x) << "," << num(tp.y) << "],\"pattern\":" << activePattern(gc)
          << ",\"cube\":" << (b ? b->cube : 0) << ",\"level\":" << GlobalVariables::level
          << ",\"score\":" << GlobalVariables::score << ",\"stars\":" << GlobalVariables::stars
          << ",\"theme\":" << (bu ? bu->Sprite_number : 0) << "}\n";
    }
    // The break skips the loop's increment, so it is done here: stopping in frame 41 reports 42
    // frames played, counted as in a full run.
    if (o.untilLevel > 0 && GlobalVariables::level >= o.untilLevel) { ++frame; break; }
  }
  out << "{\"ev\":\"end\",\"f\":" << frame << ",\"level\":" << GlobalVariables::level
      << ",\"score\":" << GlobalVariables::score << ",\"stars\":" << GlobalVariables::stars << "}\n";
  out.flush();
  session.reset();
  events().setListener(nullptr);
  return 0;
}
