/*
 * Passes each request from the game to a C function that the page answers, and turns the answers
 * back into C++ types. Yes/no answers arrive as ints, strings go out as NUL-terminated pointers,
 * and larger results are written into a buffer on the caller's stack. Nothing is remembered on
 * this side, so whether something changed since the last call is for the page to know.
 */
#include "platform/web/web_page.h"

extern "C" {
int splodge_web_is_node();
int splodge_web_page_hidden();
void splodge_web_first_frame();
void splodge_web_failure(const char* why);
int splodge_web_safe_area(float* xywh);
void splodge_web_capture(const char* path, int maxSide);
void splodge_web_share(const char* subject, const char* text, const char* path);
void splodge_web_open_url(const char* url);
void splodge_web_webgl_renderer(char* out, int size);
void splodge_web_vibrate(int milliseconds);
void splodge_web_mark(const char* phase);
double splodge_web_device_ratio();
void splodge_web_set_pixel_ratio(double ratio);
}

namespace platform::web {

bool runningUnderNode() { return splodge_web_is_node() != 0; }
bool pageHidden() { return splodge_web_page_hidden() != 0; }
void firstFrameShown() { splodge_web_first_frame(); }
void showFailure(const std::string& why) { splodge_web_failure(why.c_str()); }

std::optional<Rect> safeAreaChange() {
  float r[4] = {0, 0, 0, 0};
  // A zero answer means there is nothing new to report, so the four floats are read only after a
  // nonzero one.
  if (!splodge_web_safe_area(r)) return std::nullopt;
  return Rect{r[0], r[1], r[2], r[3]};
}

void captureCanvas(const std::string& path, int maxSide) { splodge_web_capture(path.c_str(), maxSide); }

void share(const std::string& subject, const std::string& text, const std::string& filePath) {
  splodge_web_share(subject.c_str(), text.c_str(), filePath.c_str());
}

std::string webglRenderer() {
  // The zero fill makes the name read as empty when the page writes nothing. The copy returned
  // ends at the first NUL, so the text has to leave room for one: at most 255 bytes of name.
  char name[256] = {};
  splodge_web_webgl_renderer(name, int(sizeof name));
  return name;
}

void openUrl(const std::string& url) { splodge_web_open_url(url.c_str()); }
void vibrate(int milliseconds) { splodge_web_vibrate(milliseconds); }
void mark(const char* phase) { splodge_web_mark(phase); }
double deviceRatio() { return splodge_web_device_ratio(); }
void setPixelRatio(double ratio) { splodge_web_set_pixel_ratio(ratio); }

}  // namespace platform::web
