// What a window run plays: the game session of the command line, with its scripted presses and
// autoplay added to each frame's input. The desktop loop and the browser's frames share it.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/game_session.h"
#include "app/sdl/window_loop.h"
#include "platform/input/input_state.h"

// With --events the run prints the same event lines as a headless run, on standard output.
class WindowRun {
 public:
  // Null with `error` set when the session cannot be made (data folder, settings).
  static std::unique_ptr<WindowRun> create(const CommandLine& c, std::string& error);
  // create() in two halves, as GameSession's: after prepare() the settings can be read; build()
  // makes the game and may run on a worker thread, and then finish() wires the run's output on
  // the thread that plays it.
  static std::unique_ptr<WindowRun> prepare(const CommandLine& c, std::string& error);
  bool build(std::string& error) { return session_->build(error); }
  void finish();

  GameSession& session() { return *session_; }
  // Adds --press-at presses and autoplay to a frame's input; reads the frame count it keeps itself.
  std::function<void(platform::InputState&)> input();
  // Hands the game to the player: from the next frame on, autoplay presses nothing.
  void stopAutoplay() { c_.headless.autoplay = false; }
  ~WindowRun();

 private:
  WindowRun() = default;
  CommandLine c_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<Autoplay> autoplay_;
  long long frame_ = 0;    // the next frame to play
  long long playing_ = 0;  // the frame being played, for the event lines
  bool releaseNext_ = false;
  bool listening_ = false;  // the event lines are ours to print
};

WindowOptions windowOptions(const CommandLine& c);
