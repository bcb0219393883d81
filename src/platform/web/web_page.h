// The browser page around the game: what the C++ side asks of it (splodge_web.js answers). Only
// the web build compiles this; under node (the headless command line) the page calls are inert.
#pragma once
#include <optional>
#include <string>

#include "platform/core/math.h"

namespace platform::web {

bool runningUnderNode();
// The tab is in the background: the game and its sound wait for it to come back.
bool pageHidden();
// The first game frame is on the canvas: the page drops its loading screen.
void firstFrameShown();
// The game cannot start (no WebGL 2, no storage): the loading screen says why instead.
void showFailure(const std::string& why);
// The canvas area clear of notches, rounded corners and the page's forced insets, in canvas pixels
// with the origin at the bottom left; only when it changed since the last call.
std::optional<Rect> safeAreaChange();
// Writes the canvas as a PNG of at most `maxSide` pixels a side to `path`, encoded off the frame;
// call it after drawing and before the frame ends (the canvas is cleared once it is shown).
void captureCanvas(const std::string& path, int maxSide);
// Web Share with the file where the browser shares files, else text and URL, else the clipboard.
void share(const std::string& subject, const std::string& text, const std::string& filePath);
// What draws WebGL 2 here (the real renderer where the browser names it), asked of a context of its
// own; empty without WebGL 2.
std::string webglRenderer();
void openUrl(const std::string& url);
void vibrate(int milliseconds);
// Names a point of the start-up on the page's performance timeline ("splodge:NAME"): the bench
// reads them to say where the time to the first frame goes.
void mark(const char* phase);
// The screen's device pixels per CSS pixel, capped at 2: the most the canvas is ever drawn at.
double deviceRatio();
// Draws the canvas at `ratio` pixels per CSS pixel (at most deviceRatio()) from now on, as after a
// resize: same size on the page, the game laid out for the new backing store.
void setPixelRatio(double ratio);

}  // namespace platform::web
