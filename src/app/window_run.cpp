/*
 * Turns a command line into a playable session and adds scripted presses and autoplay to each
 * frame's input. The session must be built before finish() runs, and one frame counter times both
 * the presses and the event lines.
 */
#include "app/window_run.h"

#include <cstdio>

#include "platform/core/event_sink.h"
#include "platform/core/text_out.h"

std::unique_ptr<WindowRun> WindowRun::create(const CommandLine& c, std::string& error) {
  std::unique_ptr<WindowRun> run = prepare(c, error);
  if (!run || !run->build(error)) return nullptr;
  run->finish();
  return run;
}

std::unique_ptr<WindowRun> WindowRun::prepare(const CommandLine& c, std::string& error) {
  std::unique_ptr<WindowRun> run(new WindowRun());
  run->c_ = c;
  SessionOptions so;
  so.dataDir = c.headless.dataDir;
  so.seed = c.headless.seed;
  so.screenW = c.winW;
  so.screenH = c.winH;
  so.virtualClock = c.offscreen;
  so.musicAhead = true;
  run->session_ = GameSession::prepare(so, error);
  if (!run->session_) return nullptr;
  return run;
}

void WindowRun::finish() {
  autoplay_ = std::make_unique<Autoplay>(*session_);
  if (c_.headless.events) {
    listening_ = true;
    // The listener captures this run, so the destructor has to remove it before the run is gone.
    platform::events().setListener([this](const std::string& fields) {
      platform::FileOut out(stdout);
      out << "{\"f\":" << playing_ << "," << fields << "}\n";
      out.flush();
    });
  }
}

WindowRun::~WindowRun() {
  if (listening_) platform::events().setListener(nullptr);
}

std::function<void(platform::InputState&)> WindowRun::input() {
  return [this](platform::InputState& in) {
    // The release is handled before new presses: a press at frame 10 lifts at frame 11, and if 11
    // is listed too, that frame carries both the release and a new press.
    if (releaseNext_) {
      in.primaryUp = true;
      in.primaryHeld = false;
      releaseNext_ = false;
    }
    if (c_.headless.pressAt.count(frame_)) {
      in.pointer = {float(c_.winW) * 0.5f, float(c_.winH) * 0.35f};
      in.primaryDown = in.primaryHeld = true;
      releaseNext_ = true;
    }
    if (c_.headless.autoplay) autoplay_->apply(in);
    // Events raised during the first frame must print 0, although frame_ has already moved on to
    // 1.
    playing_ = frame_++;
  };
}

WindowOptions windowOptions(const CommandLine& c) {
  WindowOptions wo;
  wo.width = c.winW;
  wo.height = c.winH;
  wo.fullscreen = c.fullscreen;
  wo.offscreen = c.offscreen;
  wo.frames = c.framesGiven ? int(c.headless.frames) : -1;
  wo.captures = c.captures;
  return wo;
}
