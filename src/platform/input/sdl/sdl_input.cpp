/*
 * Folds SDL events one at a time into an InputState the caller owns, so several events can add up
 * within one frame. Mouse and touch share one primary press: mouseDown_ and fingers_ track the
 * contacts across frames, press() raises the down edge for the first, and release() raises the up
 * edge once none remain. Positions pass through the sizes given to setGeometry(), which must be
 * kept current for the pointer to be right.
 */
#include "platform/input/sdl/sdl_input.h"

#include <algorithm>

namespace platform {

void SdlInput::setGeometry(int windowW, int windowH, int pixelW, int pixelH) {
  // At least 1, because fromWindow() divides by the window size.
  windowW_ = std::max(windowW, 1);
  windowH_ = std::max(windowH, 1);
  pixelW_ = std::max(pixelW, 1);
  pixelH_ = std::max(pixelH, 1);
}

Vec2 SdlInput::fromWindow(float x, float y) const {
  const float sx = float(pixelW_) / windowW_, sy = float(pixelH_) / windowH_;
  // Scales to pixels and flips y, as SDL counts from the top. With a 540x960 window and a
  // 1080x1920 drawable, (270, 240) becomes (540, 1440).
  return {x * sx, float(pixelH_) - y * sy};
}

// SDL gives touches as fractions of the window, 0 to 1 from the top left, so only the drawable
// size is needed.
Vec2 SdlInput::fromTouch(float nx, float ny) const { return {nx * pixelW_, (1 - ny) * pixelH_}; }

// The press edge belongs to the first contact; a second finger on an already held press adds nothing.
void SdlInput::press(InputState& in) {
  if (!in.primaryHeld) in.primaryDown = true;
  in.primaryHeld = true;
}

void SdlInput::release(InputState& in) {
  // Callers update mouseDown_ or fingers_ first; lifting one of two fingers leaves fingers_ at 1
  // and the press held.
  if (mouseDown_ || fingers_ > 0 || !in.primaryHeld) return;
  in.primaryHeld = false;
  in.primaryUp = true;
}

void SdlInput::cancelPress(InputState& in) {
  // Both contacts are cleared first, or release() would see one still down and return early.
  mouseDown_ = false;
  fingers_ = 0;
  release(in);
}

bool SdlInput::handle(const SDL_Event& e, InputState& in) {
  switch (e.type) {
    case SDL_QUIT:
      in.quit = true;
      return true;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) in.quit = true;
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
        // Presses before the loss are void; any still set at the frame's end came after it (a
        // browser hands over a hidden tab's focus loss together with the key that brings it back).
        in.primaryDown = in.spaceDown = in.otherKeyDown = in.escapeDown = false;
        cancelPress(in);
        in.focusLost = true;
      } else return false;
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // the finger events carry touches
      in.pointer = fromWindow(float(e.motion.x), float(e.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL can also report a touch as a mouse event; counting both would register one contact
      // twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      in.pointer = fromWindow(float(e.button.x), float(e.button.y));
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        mouseDown_ = true;
        press(in);
      } else {
        mouseDown_ = false;
        release(in);
      }
      return true;
    case SDL_FINGERDOWN:
      in.pointer = fromTouch(e.tfinger.x, e.tfinger.y);
      ++fingers_;
      press(in);
      return true;
    case SDL_FINGERUP:
      in.pointer = fromTouch(e.tfinger.x, e.tfinger.y);
      // Stops at 0: a finger lifted after cancelPress() cleared the count must not drive it
      // negative.
      fingers_ = std::max(0, fingers_ - 1);
      release(in);
      return true;
    case SDL_FINGERMOTION:
      in.pointer = fromTouch(e.tfinger.x, e.tfinger.y);
      return true;
    case SDL_KEYDOWN:
    {
      // Auto-repeat is ignored, so holding a key counts as one press.
      if (e.key.repeat) return true;
      const SDL_Keycode k = e.key.keysym.sym;
      const bool altEnter = (k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
      // Alt alone sets nothing, so starting Alt+Enter does not count as another key and resume a
      // paused game. Enter without Alt does count.
      if (k == SDLK_SPACE) in.spaceDown = true;
      else if (k == SDLK_F3) in.debugKeyDown = true;
      else if (k == SDLK_ESCAPE) in.escapeDown = true;
      else if (k == SDLK_F11 || altEnter) in.fullscreenKeyDown = true;
      else if (k != SDLK_LALT && k != SDLK_RALT) in.otherKeyDown = true;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace platform
